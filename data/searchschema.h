#pragma once
// The search keys the store builder writes beside a searched table and the
// search engine reads: one full-text table (FTS4, simple tokenizer) per
// searched table, its docid the rowid of the row it describes.
//
// The engine's full-text phrases cannot be limited to one column, so the
// columns that phrases search hold tokens no other column holds: hanzi one
// by one in kChars, marked with "f" in kOtherChars, syllables without
// digits in kSyllables and with digits in kTonedSyllables. The other
// columns are searched one token at a time, always limited to the column.

#include <QString>

namespace cx::data::searchkeys {

inline QString table(const QString &searched) { return QStringLiteral("search_") + searched; }

// Traditional character → simplified character, for every pair the
// store's headwords use: search_t2s (t, s).
inline constexpr char kCharacterMap[] = "search_t2s";

inline constexpr char kHeadword[] = "hw";       // "w" + the simplified headword, one token
inline constexpr char kChars[] = "hz";          // the headword's characters: "马 上"
inline constexpr char kOtherChars[] = "fz";     // the second field's characters: "f马 f上"
inline constexpr char kSyllables[] = "py";      // toneless syllables: "ma shang"; every reading of a character
inline constexpr char kTonedSyllables[] = "pt"; // "ma3 shang4" (5 the neutral tone)
inline constexpr char kJoined[] = "pj";         // "mashang", one token
inline constexpr char kJoinedToned[] = "tj";    // "ma3shang4", one token
inline constexpr char kInitials[] = "sx";       // "ms", one token
inline constexpr char kWubi[] = "wb";           // "cn"
inline constexpr char kRadical[] = "bs";        // "马"
inline constexpr char kStrokes[] = "bh";        // "12"
inline constexpr char kEnglish[] = "en";        // the English senses as written

inline const char *const kColumns[] = {kHeadword,    kChars,    kOtherChars, kSyllables, kTonedSyllables, kJoined,
                                       kJoinedToned, kInitials, kWubi,       kRadical,   kStrokes,        kEnglish};

} // namespace cx::data::searchkeys
