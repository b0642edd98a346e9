/*
 * Turns an outbox into JSON text and back, and replaces a file on disk in one step. Parsing is all
 * or nothing: the first malformed part ends it with a reason, and the partly filled outbox is
 * discarded. Serializing writes the same four keys that parsing looks for, so the two must change
 * together. Parse and file errors come back as text for the caller.
 */
#include "packages/analytics_sdk/outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace analytics_sdk {
namespace {

using nlohmann::json;

// Appends in list order and stops at the first bad entry. Entries read before it stay in `into`,
// so the caller must discard `into` when a reason is returned.
std::optional<std::string> ReadEvents(const json& list, const char* key, std::deque<OutboxEvent>& into) {
    if (!list.is_array()) return std::string("\"") + key + "\" is not a list";
    size_t index = 0;
    for (const json& e : list) {
        const std::string where = std::string("\"") + key + "\"[" + std::to_string(index++) + "]";
        if (!e.is_object()) return where + " is not an object";
        auto id = e.find("id");
        auto name = e.find("name");
        auto time = e.find("time");
        // An empty id is refused like a missing one, since events are told apart by id. An empty
        // name passes.
        if (id == e.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
            return where + " has no \"id\" string";
        if (name == e.end() || !name->is_string()) return where + " has no \"name\" string";
        if (time == e.end() || !time->is_number_integer()) return where + " has no whole \"time\"";
        into.push_back({id->get<std::string>(), name->get<std::string>(), time->get<int64_t>()});
    }
    return std::nullopt;
}

json EventsJson(const std::deque<OutboxEvent>& events) {
    json out = json::array();
    for (const auto& e : events) out.push_back({{"id", e.id}, {"name", e.name}, {"time", e.time}});
    return out;
}

}  // namespace

OutboxParse ParseOutbox(std::string_view text) {
    // The last argument turns exceptions off, so malformed text gives a discarded value to test
    // instead of a throw.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return {std::nullopt, "not JSON"};
    if (!doc.is_object()) return {std::nullopt, "not a JSON object"};
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != 1)
        return {std::nullopt, "\"format\" is not 1"};
    Outbox out;
    auto dropped = doc.find("dropped");
    // A missing count leaves 0, but a negative or fractional one rejects the whole outbox.
    if (dropped != doc.end()) {
        if (!dropped->is_number_unsigned()) return {std::nullopt, "\"dropped\" is not a count"};
        out.dropped = dropped->get<uint64_t>();
    }
    for (const char* key : {"pending", "acknowledged"}) {
        auto list = doc.find(key);
        if (list == doc.end()) return {std::nullopt, std::string("\"") + key + "\" is missing"};
        // The first letter of the key picks the list: 'p' fills pending, anything else fills
        // acknowledged.
        if (auto err = ReadEvents(*list, key, key[0] == 'p' ? out.pending : out.acknowledged))
            return {std::nullopt, *err};
    }
    return {std::move(out), {}};
}

std::string SerializeOutbox(const Outbox& outbox) {
    json doc = {{"format", 1},
                {"dropped", outbox.dropped},
                {"pending", EventsJson(outbox.pending)},
                {"acknowledged", EventsJson(outbox.acknowledged)}};
    return doc.dump(1) + "\n";
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // The temporary file sits beside the target, hence on the same file system, which the rename
    // needs to replace the target in one step.
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        // A write may take fewer bytes than asked: if 600 of 1000 go out, the next call starts at
        // 600 and asks for 400.
        done += static_cast<size_t>(n);
    }
    // On disk before the rename makes it the outbox: a crash must not leave an empty file behind.
    ::fdatasync(fd);
    ::close(fd);
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace analytics_sdk
