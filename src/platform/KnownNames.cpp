/*
 * Finds the known name nearest to a mistyped one by edit distance and words a hint around it. Hint
 * lists the names in the order given, then asks Closest for a suggestion, and Closest runs Edits
 * on those candidates whose length is near enough.
 */
#include "platform/KnownNames.h"

#include <algorithm>

namespace lm {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Edits (a letter typed wrong, left out, added, or two neighbours swapped) from `a` to `b`,
// ignoring letter case.
size_t Edits(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    // d[i][j] is the distance between the first i letters of `a` and the first j of `b`.
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours cost one edit instead of two: "nmae" to "name" is 1.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
                Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

}  // namespace

std::string KnownNames::Closest(std::string_view name, const std::vector<std::string_view>& known) {
    // Names far longer than any field are no slip of a field's name.
    if (name.empty() || name.size() > 200) return {};
    // Six letters allow 2 edits; one or two letters still allow 1.
    const size_t allowed = std::max<size_t>(1, name.size() / 3);
    std::string best;
    size_t bestEdits = allowed + 1;
    for (std::string_view k : known) {
        // A length gap beyond the allowance needs more edits than allowed, so the table is spared.
        if (k.size() > name.size() + allowed || k.size() + allowed < name.size()) continue;
        const size_t edits = Edits(name, k);
        // Strictly less: on a tie the earlier known name stays.
        if (edits < bestEdits) {
            bestEdits = edits;
            best = std::string(k);
        }
    }
    return best;
}

std::string KnownNames::Hint(std::string_view name, const std::vector<std::string_view>& known) {
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    std::string hint = "(known: " + list;
    const std::string closest = Closest(name, known);
    if (!closest.empty()) hint += "; did you mean \"" + closest + "\"?";
    return hint + ")";
}

}  // namespace lm
