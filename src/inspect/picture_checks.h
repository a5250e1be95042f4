// The checks that need a picture's content, run on one picture at a time
// from any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inspect/blackboard_check.h"
#include "inspect/calendar_date.h"
#include "inspect/findings.h"
#include "inspect/tamper_values.h"
#include "store/listed_pictures.h"

namespace zor {

struct PictureVerdict {
  std::vector<Finding> findings;
  bool read = false;
  bool formatOk = false;       // read and of an allowed format, whole
  bool pixelsOutside = false;  // a photo outside 1 to 3 million pixels
  bool withoutExifDate = false;
  TamperOutcome tamper = TamperOutcome::kNoData;
  BlackboardPacket::Status blackboard = BlackboardPacket::Status::kNone;
  bool blackboardDiffers = false;
  std::string boardWorkName;  // the board's 工事件名 and 受注者名 (UTF-8)
  std::string boardContractor;
};

// Pixel counts the photo standard recommends.
inline constexpr long long kMinPixels = 1000000;
inline constexpr long long kMaxPixels = 3000000;

struct PictureFacts;

// True when entry's file is a symbolic link leading out of root, the
// delivery's folder: such a file is reported, not read.
bool LeadsOutside(const ListedPicture& entry, const std::string& root);

// The verdict on entry (found, not on another medium) from what a read of
// its file told: its format, EXIF date against date (the record's
// 撮影年月日, code page 932), pixel count, tamper values and the
// blackboard's record against record (nullptr: not compared). Records that
// name one file share one read.
PictureVerdict JudgePicture(const ListedPicture& entry, const std::string& date, const PictureFacts& facts,
                            bool svgAllowed, const BoardRecordItems* record = nullptr);

}  // namespace zor
