/*
 * Holds the process-wide reading limits and checks JSON text against them in one pass, without
 * parsing it. A problem comes back as a phrase starting with a verb, ready to follow a document's
 * name; no value means the text is within the limits.
 */
#include "engine/core/read_limits.h"

#include <cstdio>

namespace engine {
namespace {
ReadLimits& Store() {
    static ReadLimits limits;
    return limits;
}
}  // namespace

const ReadLimits& ReadLimits::Current() { return Store(); }
void ReadLimits::Set(const ReadLimits& limits) { Store() = limits; }

std::string DescribeBytes(size_t bytes) {
    // Small sizes stay exact; 1572864 bytes read as "1.5 MB".
    if (bytes < 1024 * 1024) return std::to_string(bytes) + " bytes";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return buf;
}

std::optional<std::string> CheckJsonText(std::string_view text, size_t maxBytes, int maxDepth) {
    // Tested first, so oversized text is never scanned.
    if (text.size() > maxBytes) {
        return "is " + DescribeBytes(text.size()) + "; at most " + DescribeBytes(maxBytes) + " is read";
    }
    // Brackets inside strings do not count; a backslash hides the character after it.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With a limit of 2, "[[[" is refused at byte 2.
                if (++depth > maxDepth) {
                    return "nests arrays and objects deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                           std::to_string(i) + ")";
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the depth below zero, or later nesting
                // would be undercounted. Whether bracket kinds match is not checked.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckJsonDocument(std::string_view text) {
    return CheckJsonText(text, ReadLimits::Current().documentBytes, ReadLimits::Current().jsonDepth);
}

}  // namespace engine
