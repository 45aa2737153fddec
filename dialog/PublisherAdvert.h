#pragma once
// The publisher's advert and web address, which the information window shows. Pure logic.
#include <string_view>

// The introduction of the publisher's other application: 11 lines, each ended by a line feed: one
// long paragraph, an empty line, six feature lines beginning "(*) ", an empty line, the
// publisher's line and the closing line.
extern const std::string_view AdvertText;

// The publisher's web address, which both link buttons hand to the desktop.
extern const std::string_view PublisherUrl;
