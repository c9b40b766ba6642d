#pragma once
// The widgets' layout, made by the engine (platform/ui_layout.h), under the names the front end uses.

#include "platform/ui_layout.h"

namespace cb::app {

using cb::banner_strip;
using cb::box_of;
using cb::control_of;
using cb::fit_camera_frames;
using cb::kBannerStripHeight;
using cb::kReferenceSize;
using cb::layout_ui;
using cb::pointer_target;
using cb::ScreenBox;
using cb::topmost_at;
using cb::ui_scale;
using cb::UiElement;
using cb::UiLayout;
using cb::widget_area;

}  // namespace cb::app
