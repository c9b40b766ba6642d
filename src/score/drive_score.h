#pragma once
// The score of a finished drive: 100 less each part's points (drive_weights.h), never below 0,
// the stars it earns, and the biggest deductions in words a player reads on the completion card.

#include "score/drive_record.h"
#include "score/drive_weights.h"

#include <array>
#include <string>
#include <vector>

namespace cb::score {

struct DriveScore {
  int score = 100;
  int stars = 3;
  std::array<int, kPartCount> points{};  ///< what each part cost, in Part order
};

/// The units of `part` in `record` (seconds, counts or metres).
float units_of(Part part, const DriveRecord& record);
DriveScore score_drive(const DriveRecord& record);

/// The parts that cost something, dearest first (ties in table order), at most `most`.
std::vector<Part> biggest_deductions(const DriveScore& score, int most = 3);
/// A deduction in plain words, from the record: "Over the limit for 12 s", "3 hard stops".
std::string deduction_text(Part part, const DriveRecord& record);

}  // namespace cb::score
