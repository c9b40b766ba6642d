#pragma once
// `--dump` and the script's `dump`: the running scene as a script author needs it. One line per
// object, indented two blanks per depth: its name, then what a script can address:
//
//   scene MainMenu (build index 1)
//   MenuCanvas
//     Main
//       play  button=play
//         Label  text="PLAY"
//     CarSelection  inactive  (+31 inside)
//
// Active objects are shown with their children; an inactive one is one line with "inactive" and
// the number of objects below it. Also shown: tag=TAG (other than "Untagged"), button=OPERATION
// (with "not interactable" or "disabled" when it cannot be pressed), text="..." for labels,
// input="..." for input fields, slider=VALUE (MIN..MAX) and, on a level's GameScene, the weather
// preset its start drew (weather=snow). Texts are quoted as a script quotes them, so a line can be
// copied into `expect NAME text "..."`.

#include "platform/engine.h"

#include <iosfwd>

namespace cb::app {

/// Writes the running scene, then the objects kept across scene loads.
void dump_scene(Engine& engine, std::ostream& out);

/// `--dump` without a script: runs frames (1/fps s each) until the start-up scene has handed over
/// and the next scene has run a frame, then dumps it. 0 when dumped; 1, with a line on `err`,
/// when no scene took over within `limit` seconds or the game quit.
int run_dump(Engine& engine, std::ostream& out, std::ostream& err, double fps = 60.0, double limit = 30.0);

}  // namespace cb::app
