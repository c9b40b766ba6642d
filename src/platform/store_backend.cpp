/*
 * Ties each value type to its text name and its zero value; parsing compares against type_name, so
 * both directions share one set of spellings.
 */
#include "platform/store_backend.h"

namespace cb {

std::string_view type_name(ValueType type) {
  switch (type) {
    case ValueType::Integer: return "integer";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "unknown";
}

bool parse_type_name(std::string_view text, ValueType& type) {
  for (ValueType t : {ValueType::Integer, ValueType::Float, ValueType::String}) {
    if (text == type_name(t)) {
      type = t;
      return true;
    }
  }
  return false;
}

StoredValue missing_value(ValueType type) {
  switch (type) {
    // The literal's C++ type picks the variant alternative, so type_of on the result gives `type`
    // back.
    case ValueType::Integer: return 0;
    case ValueType::Float: return 0.0f;
    case ValueType::String: return std::string();
  }
  return 0;
}

}  // namespace cb
