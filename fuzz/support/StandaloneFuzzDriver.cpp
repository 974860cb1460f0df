// Runs a fuzz target without libFuzzer: every file named (or every file of
// a folder named) goes once through LLVMFuzzerTestOneInput. The test build
// runs each target's seeds this way under its own sanitizers, so a target
// that no longer builds or that fails on its seeds fails a test.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

bool standaloneFuzzRead(const std::string &path, std::vector<std::uint8_t> &bytes) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bytes.clear();
    std::uint8_t chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// The files to run: a folder gives its regular files in name order.
bool standaloneFuzzInputs(const std::string &path, std::vector<std::string> &inputs) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        inputs.push_back(path);
        return true;
    }
    DIR *folder = opendir(path.c_str());
    if (folder == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        const std::string full = path + "/" + name;
        if (stat(full.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            names.push_back(full);
        }
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    inputs.insert(inputs.end(), names.begin(), names.end());
    return true;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!standaloneFuzzInputs(argv[i], inputs)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
    }
    // No seeds: the empty input, which every target must take.
    if (argc < 2) {
        inputs.push_back(std::string());
    }
    std::vector<std::uint8_t> bytes;
    for (const std::string &input : inputs) {
        if (!input.empty() && !standaloneFuzzRead(input, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 2;
        }
        std::fprintf(stderr, "running %s (%zu bytes)\n", input.c_str(), bytes.size());
        // A target may keep the pointer it is given for no longer than the
        // call, as under libFuzzer; an empty input gets a valid pointer too.
        std::vector<std::uint8_t> copy(bytes);
        static std::uint8_t none = 0;
        LLVMFuzzerTestOneInput(copy.empty() ? &none : copy.data(), copy.size());
    }
    std::fprintf(stderr, "%zu inputs run\n", inputs.size());
    return 0;
}
