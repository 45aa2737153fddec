#pragma once

namespace quillmere {

// What runs once at process start, before the entry reads its command line: the generator seeded
// with 1, the product constants, the settings defaults and the clock formats, in that order.
void RunStartupStep();

} // namespace quillmere
