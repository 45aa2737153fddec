// Writes a test image library: make_fixture_library OUT.cfl WIDTHxHEIGHT...
#include "FixtureLibrary.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.cfl [WIDTHxHEIGHT...]\n", argv[0]);
        return 2;
    }
    std::vector<QSize> sizes;
    for (int i = 2; i < argc; ++i) {
        int w = 0;
        int h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "bad size: %s\n", argv[i]);
            return 2;
        }
        sizes.emplace_back(w, h);
    }
    return WriteFixtureLibrary(argv[1], sizes) ? 0 : 1;
}
