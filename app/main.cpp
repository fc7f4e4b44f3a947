#include <cstdio>

#include "app/GameVersion.h"

int main() {
    std::printf("Hearthold %s\n", app::GameVersion());
    return 0;
}
