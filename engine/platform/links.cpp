/*
 * Checks links by scheme, starts xdg-open for the accepted web links and remembers what was asked.
 * Open runs IsAllowed first, then chooses by scheme and by the AppInfo setting, and adds one
 * Record whichever way it ends. The records sit in one static vector without a lock, so calls
 * belong on one thread.
 */
#include "engine/platform/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/app_info.h"

extern char** environ;

namespace engine::Links {
namespace {

std::vector<Record>& Records() {
    static std::vector<Record> records;
    return records;
}

std::string SchemeOf(const std::string& url) {
    const size_t colon = url.find("://");
    // Position 0 means nothing stands before the separator; the empty result then matches none of
    // the schemes IsAllowed accepts.
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

// The link as it may appear in a log line: control characters shown as escapes.
std::string Printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url) {
        // A newline (0x0a) becomes \x0a: its high four bits pick '0', its low four 'a'. Unescaped,
        // it would split the log line.
        if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool LaunchBrowser(const std::string& url) {
    // posix_spawnp runs xdg-open directly: no shell sees the link, so nothing in it is interpreted.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // waitpid blocks until xdg-open exits, so it runs on its own thread; pid is captured by value
    // because this function has returned by then.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);  // reap it, so no zombie is left behind
    }).detach();
    return true;
}

}  // namespace

bool IsAllowed(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "market" && scheme != "itms-apps") return false;
    if (url.size() <= scheme.size() + 3) return false;  // nothing after "scheme://"
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Open(const std::string& url) {
    Record record{url, IsAllowed(url), false};
    if (!record.accepted) {
        engine::Log::Warning("Links: refused to open \"" + Printable(url) +
                             "\": only http, https, market and itms-apps links are opened");
        Records().push_back(record);
        return false;
    }
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") {
        // Accepted links are logged without Printable, since IsAllowed has already ruled out
        // control characters.
        engine::Log::Info("Links: store link " + url + " recorded (no store on the desktop)");
    } else if (!AppInfo::OpenLinksInBrowser()) {
        engine::Log::Info("Links: " + url + " recorded (opening links in the browser is off)");
    } else if (LaunchBrowser(url)) {
        record.opened = true;
        engine::Log::Info("Links: opened " + url + " in the browser");
    } else {
        engine::Log::Warning("Links: could not start xdg-open for " + url);
    }
    Records().push_back(record);
    return true;
}

const std::vector<Record>& Log() { return Records(); }
void ClearLog() { Records().clear(); }

}  // namespace engine::Links
