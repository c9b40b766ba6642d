#pragma once
// The advertising facade's object for the start-up scene. The facade keeps itself across every
// later load; a second one (the start-up scene loaded again) removes itself.

#include "scenes/ads_config.h"

namespace cb {
class AdsManager;
class Scene;
}  // namespace cb

namespace cb::scenes {

/// Adds the root "AdsManager" with the settings of the data folder's ads file.
AdsManager& add_ads_manager(Scene& scene);

/// Adds the root "AdsManager" with these settings; when the engine runs our house network, its
/// latency, failure share, running time and adverts are set from them too.
AdsManager& add_ads_manager(Scene& scene, const AdsConfig& config);

}  // namespace cb::scenes
