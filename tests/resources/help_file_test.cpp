// The help file answers every topic the application asks for: each group's anchor, the
// contents, the options sheet's pages and the history window.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skin/group_codes.h"

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string
// instead of an error, so callers must check for that themselves.
std::string HelpText() {
    std::ifstream file(NUMVEX_SOURCE_DIR "/resources/Numvex.htm", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(HelpFile, HasAnAnchorForEveryTopic) {
    const std::string text = HelpText();
    ASSERT_FALSE(text.empty());
    std::vector<std::string> anchors = {
        kUnknownGroupCode.helpAnchor, "General", "Groups", "Custom Options",
        "Currency Options",           "Skins",   "History"};
    for (const GroupCodeInfo& info : kGroupCodes) {
        anchors.push_back(info.helpAnchor);
    }
    for (const std::string& anchor : anchors) {
        // The closing quote in the pattern demands the whole name: an anchor that merely begins
        // with "Skins" does not count for "Skins".
        EXPECT_NE(text.find("<a name=\"" + anchor + "\""), std::string::npos) << anchor;
    }
}

TEST(HelpFile, InternalLinksLeadToAnchorsOfTheFile) {
    const std::string text = HelpText();
    size_t at = 0;
    int links = 0;
    while ((at = text.find("href=\"#", at)) != std::string::npos) {
        // Seven is the length of href="#, so the position now stands at the target's first
        // character and the next search moves on.
        at += 7;
        const size_t end = text.find('"', at);
        std::string target = text.substr(at, end - at);
        for (size_t space; (space = target.find("%20")) != std::string::npos;) {
            target.replace(space, 3, " ");
        }
        EXPECT_NE(text.find("name=\"" + target + "\""), std::string::npos) << target;
        ++links;
    }
    // Without a minimum, an empty or unread file would pass, because the loop would check nothing.
    EXPECT_GT(links, 10);
}

}  // namespace
