// ConvertText over any text with any small table and any field: the index
// gives exactly what the plain walk over the lines gives.

#include "harness.h"
#include "chartable/chartable.h"

#include <map>
#include <string>

using namespace cx::chartable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cx::fuzz::Input in(data, size);
    const auto field = static_cast<CodeField>(int(in.byte() % 7) - 1); // -1..5, some outside 1..4
    const std::string_view tableBytes = in.piece(255);
    const std::string_view text = in.rest();

    const CharCodeTable table = CharCodeTable::fromBytes(tableBytes);
    CX_FUZZ_CHECK(ConvertText(table, text, field) == ConvertTextByWalk(table, text, field));
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
            continue;
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        CX_FUZZ_CHECK(table.lookup(lead, trail, field) == LookupCharField(table, text.substr(i, 2), field));
    }

    // The embedded table, on one character. The walk over its lines is slow:
    // each character and field is walked once and remembered.
    const std::string_view one = text.substr(0, 2);
    static std::map<std::pair<std::string, int>, std::string> walked;
    const auto key = std::make_pair(std::string(one), int(field));
    auto at = walked.find(key);
    if (at == walked.end())
        at = walked.emplace(key, ConvertTextByWalk(CharCodeTable::embedded(), one, field)).first;
    CX_FUZZ_CHECK(ConvertText(one, field) == at->second);
    return 0;
}
