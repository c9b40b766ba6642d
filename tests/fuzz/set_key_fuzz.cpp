// Any bytes as the value of a script's `set key` for a key of the catalogue (the first byte picks
// it): either one error line, or a value of the key's type that the game uses (in the key's range,
// a finite float), which a later start would load rather than ignore.
#include "app/script.h"
#include "state/saved_keys.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& catalogue = cb::saved_key_catalogue();
  const cb::KeyInfo& key = catalogue[data[0] % catalogue.size()];
  const std::string_view value(reinterpret_cast<const char*>(data + 1), size - 1);
  // Bare as most scripts write a number, and quoted, which takes any text but control bytes.
  for (const std::string& word : {std::string(value), cb::app::quote_text(value)}) {
    std::string error;
    const auto script = cb::app::parse_script("set key " + key.text + " " + word, error);
    if (!script) {
      if (error.find('\n') != std::string::npos) __builtin_trap();  // an error is one line
      continue;
    }
    if (script->commands.size() != 1) continue;  // a bare word with a `#` or blanks in it
    const auto* set = std::get_if<cb::app::script::SetKey>(&script->commands[0].action);
    if (!set || set->key != key.text || !cb::value_in_range(key, set->value)) __builtin_trap();
  }
  return 0;
}
