// The manual page against the program's own usage text: every option the usage names is in the
// page's synopsis and described below it, so that `man quillmere` never lags behind the program.
#include "startup/HostOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

using namespace quillmere;

namespace {

std::string ManualPage() {
    std::ifstream file(QUILLMERE_MANUAL_PAGE);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An option as roff spells it: every hyphen escaped.
std::string InRoff(const std::string& option) {
    std::string text;
    for (const char c : option)
        text += c == '-' ? std::string("\\-") : std::string(1, c);
    return text;
}

TEST(ManualPage, NamesEveryOptionOfTheUsageInItsSynopsisAndDescription) {
    const std::string page = ManualPage();
    ASSERT_FALSE(page.empty()) << QUILLMERE_MANUAL_PAGE;
    const std::size_t synopsis = page.find(".SH SYNOPSIS");
    const std::size_t description = page.find(".SH DESCRIPTION");
    ASSERT_NE(synopsis, std::string::npos);
    ASSERT_NE(description, std::string::npos);
    const std::string head = page.substr(synopsis, description - synopsis);
    const std::string body = page.substr(description);

    const std::string usage = HostUsageText("quillmere");
    const std::regex option(R"((^|[\s\[|])(--?[a-z][a-z-]*))");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2].str());
    ASSERT_GE(options.size(), 10U) << usage; // the hack's options, the watcher's and the update's
    for (const std::string& name : options) {
        EXPECT_NE(head.find(InRoff(name)), std::string::npos) << name << " not in the synopsis";
        EXPECT_NE(body.find(InRoff(name)), std::string::npos) << name << " not described";
    }
}

} // namespace
