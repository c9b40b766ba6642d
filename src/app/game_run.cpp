#include "app/game_run.h"

#include "app/demo_scene.h"
#include "app/exit_signals.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/sqlite_backend.h"
#include "platform/url_opener.h"

#include <iostream>

namespace cb::app {

int run_game(const Options& options, const std::filesystem::path& data_dir) {
  StoreOpening opening = open_saved_store(data_dir);
  if (!opening.message.empty()) std::cerr << "citybus: " << opening.message << "\n";
  if (opening.refused) return 1;

  Engine engine;
  engine.set_store(std::move(opening.store));
  engine.set_device(std::make_unique<SystemDevice>());
  engine.set_url_opener(std::make_unique<DesktopUrlOpener>());

  if (!options.headless) std::cout << "citybus: the window front end is not built yet; running headless\n";
  const int status = run_demo(engine, std::cout);
  engine.store().sync();
  return status;
}

}  // namespace cb::app
