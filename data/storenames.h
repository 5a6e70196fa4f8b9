#pragma once
#include "data/storelayout.h"

// The names of the stores and tables of the layout, for the code that
// names one of them.
namespace cx::data::stores {

inline constexpr const char *kWordTable = layout::kWordTables[0].name;
inline constexpr const char *kIdiomTable = layout::kIdiomTables[0].name;
inline constexpr const char *kSayingTable = layout::kIdiomTables[1].name;
inline constexpr const char *kRiddleTable = layout::kIdiomTables[2].name;
inline constexpr const char *kClassicalTable = layout::kClassicalTables[0].name;
inline constexpr const char *kAntonymTable = layout::kClassicalTables[1].name;
inline constexpr const char *kCharacterTable = layout::kCharacterTables[0].name;
inline constexpr const char *kStrokeTable = layout::kStrokeTables[0].name;

inline constexpr const char *kCountsTable = kCounts.name;

// Stroke-order files: dat/hzbs/<hm> for every row of hzbs.
inline constexpr char kStrokeFolder[] = "dat/hzbs";

} // namespace cx::data::stores
