/*
 * Holds the advert and the web address as views of string literals, which stay valid for the whole
 * run. The extern declarations in the header give these constants external linkage, so other code
 * can use them.
 */
#include "dialog/PublisherAdvert.h"

// Adjacent literals join without a gap, so a piece that continues a sentence ends with its own
// space, and a line breaks only where \n stands.
const std::string_view AdvertText =
    "Do you keep your appointments, birthdays and small promises in your head, on paper scraps "
    "or nowhere at all? Meet Daywick, our little desktop organiser that gathers your days in one "
    "calm place, reminds you just in time and stays out of your way the rest of the day. Here is "
    "what Daywick does for you:\n"
    "\n"
    "(*) A clear calendar of your days, weeks and months, with everything you planned at a "
    "glance.\n"
    "(*) Reminders that pop up quietly before each appointment, birthday or deadline.\n"
    "(*) Notes and to-do lists that you tick off as you go.\n"
    "(*) Repeating events: weekly meetings, monthly bills, yearly anniversaries.\n"
    "(*) Quick search through everything you ever wrote down.\n"
    "(*) A small, fast program that starts with your desktop and asks for nothing.\n"
    "\n"
    "Daywick is made by Tolvane Software, the makers of the screensaver you are using now.\n"
    "Please use the buttons at the bottom of this window to visit the Daywick home page. Thank "
    "you for your attention!\n";

const std::string_view PublisherUrl = "https://www.tolvane.example/";
