#include <cstdio>

int main() {
    std::printf("quillbrook %s\n", QB_APP_VERSION);
    return 0;
}
