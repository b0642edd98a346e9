#pragma once
// Opening external links: store pages of this and promoted games, the maker's pages.
//
// Only http, https and the store schemes (market://, itms-apps://) are accepted; anything else is
// refused with a log line. Every request, accepted or not, is recorded in Links::Log() so tests and
// the demo can show what the game asked for. On the desktop an accepted http(s) link is opened in
// the browser (xdg-open, started without a shell, the link as one argument) only when the user has
// allowed it (AppInfo::OpenLinksInBrowser, off by default); store links have no desktop handler
// and are only recorded.
#include <string>
#include <vector>

namespace engine::Links {

struct Record {
    std::string url;
    bool accepted = false;  // the scheme and form were allowed
    bool opened = false;    // handed to the browser
};

// True when the link was accepted (whether or not it was handed to a browser).
bool Open(const std::string& url);
// The accepted-or-refused test alone, without recording.
bool IsAllowed(const std::string& url);

const std::vector<Record>& Log();
void ClearLog();

}  // namespace engine::Links
