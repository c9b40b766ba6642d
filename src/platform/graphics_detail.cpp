#include "platform/graphics_detail.h"

#include <algorithm>

namespace cb {

namespace {
constexpr GraphicsDetail kDetail[] = {
    {0.6f, 4.0f, 0.35f, 1},
    {0.8f, 3.5f, 0.6f, 2},
    {0.9f, 3.0f, 0.8f, 3},
    {1.0f, 2.5f, 1.0f, 4},
};
}  // namespace

const GraphicsDetail& graphics_detail(int level) { return kDetail[std::clamp(level, 0, 3)]; }

}  // namespace cb
