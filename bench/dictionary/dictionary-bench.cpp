// The dictionary engine on a large dictionary (dict-freedict-deu-eng,
// converted by bench/dictionary/run), each path against its floor:
// - a cold load (no cache file: the index is scanned and its page table
//   written) against "cat" of the index to the null device (aim 2);
// - a warm load (the page table mapped from its cache file) against the
//   cold one (aim 1/20);
// - a look-up after the first, in the loaded engine: the index bisection
//   (aim 10 us), beside the reference reader's bisection over the same
//   files, and the whole look-up of the front end (records and markup);
// - 1,000 look-ups by one "kxtool dict" start against "look" (bsdextrautils)
//   on the sorted headword list for the same words, one start a word
//   (aim 2), beside the reference reader's one start;
// - 1,000 headwords drawn at random, each looked up with its records as a
//   reader's look-up is (so that nearly every one misses the cache of
//   inflated chunks; ten such rounds, each of new words), with how much
//   was inflated a look-up, against the floor of such a look-up: zlib
//   inflating, called here, each look-up's dictzip chunks up to its
//   records' end, on the same words in the same run, each going first in
//   every other round (aim 1): the final ratio, the median of the rounds'
//   ratios. The reference reader's look-up and records of the first round's
//   words, with its whole data in memory as no device can hold it, stays as
//   a line of information.
// Usage: dictionary-bench WORK KXTOOL REFERENCE
//   (WORK/dic holds deu-eng.*; REFERENCE is stardict_reference.py)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "DictBook.h"
#include "DictLei.h"

extern char **environ;

namespace {

double dictBenchMedian(std::vector<double> &times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class F> double dictBenchMedianMs(int runs, F run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return dictBenchMedian(times);
}

// The null device, as the toolkit names it.
std::string dictBenchNull() {
    return QProcess::nullDevice().toStdString();
}

// Runs a program to its end with its output to out (the null device when
// none), started the same cheap way for every program measured; its exit
// status (look reports a miss as 1).
int dictBenchSpawn(const std::vector<std::string> &arguments, const char *out = nullptr) {
    const std::string null = dictBenchNull();
    std::vector<char *> argv;
    for (const std::string &a : arguments) {
        argv.push_back(const_cast<char *>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out != nullptr ? out : null.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, null.c_str(), O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    } else {
        std::fprintf(stderr, "%s cannot be started\n", argv[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool dictBenchWrite(const std::string &path, const std::vector<std::string> &lines) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    for (const std::string &line : lines) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
    }
    return std::fclose(f) == 0;
}

// Microseconds a call of look takes for each word after the first, over
// five rounds (the median round): wall time, and the CPU time of this thread
// (the machine may be busy).
struct DictBenchPerWord {
    double wall;
    double cpu;
};

double dictBenchCpuUs() {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The same over rounds of their own words each (the median round).
template <class F>
DictBenchPerWord dictBenchPerWordUs(const std::vector<std::vector<std::string>> &rounds, F look) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const std::vector<std::string> &words : rounds) {
        const double n = static_cast<double>(words.size() - 1);
        QElapsedTimer timer;
        look(words[0]);
        timer.start();
        const double cpuStart = dictBenchCpuUs();
        for (std::size_t i = 1; i < words.size(); ++i) {
            look(words[i]);
        }
        cpu.push_back((dictBenchCpuUs() - cpuStart) / n);
        wall.push_back(timer.nsecsElapsed() / 1e3 / n);
    }
    return {dictBenchMedian(wall), dictBenchMedian(cpu)};
}

template <class F>
DictBenchPerWord dictBenchPerWordUs(const std::vector<std::string> &words, F look) {
    return dictBenchPerWordUs(std::vector<std::vector<std::string>>(5, words), look);
}

// The reference reader's line for a bench mode over a word list, and how
// long its run took with its start and load (ms).
std::string dictBenchReference(const std::string &reference, const char *mode,
                               const std::string &ifo, const std::string &words, double &ms) {
    const std::string out = words + ".reference";
    ms = dictBenchMedianMs(1, [&] {
        dictBenchSpawn({"python3", reference, mode, ifo, words}, out.c_str());
    });
    QFile file(QString::fromStdString(out));
    file.open(QIODevice::ReadOnly);
    return file.readAll().trimmed().toStdString();
}

// The "A us each after it" of a reference line, or 0.
double dictBenchEachAfter(const std::string &line) {
    const std::size_t end = line.rfind(" us each after it");
    const std::size_t start = end == std::string::npos ? end : line.rfind(' ', end - 1);
    return start == std::string::npos ? 0.0 : std::atof(line.c_str() + start + 1);
}

// The floor of a look-up with its records in a dictzip data file: zlib
// inflating, for each look-up, the chunks its records lie in, the last one
// only up to the record's end. The file's chunk table comes from its gzip
// header's "RA" field; each chunk is compressed on its own (a full flush
// ends it), so it inflates from its own start.
class DictBenchFloor {
public:
    // The file read into memory whole, or (mapped) mapped as the engine
    // maps it, its pages coming in as the look-ups first touch them.
    bool open(const std::string &path, bool mapped) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        struct stat info;
        bool read = fstat(fd, &info) == 0 && info.st_size > 0;
        size_ = read ? static_cast<std::size_t>(info.st_size) : 0;
        if (read && mapped) {
            void *map = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            read = map != MAP_FAILED;
            map_ = read ? static_cast<unsigned char *>(map) : nullptr;
            bytes_ = map_;
        } else if (read) {
            memory_.resize(size_);
            read = ::read(fd, &memory_[0], size_) == static_cast<ssize_t>(size_);
            bytes_ = reinterpret_cast<const unsigned char *>(memory_.data());
        }
        ::close(fd);
        return read && header();
    }

    // The ranges [offset, offset + size) of one look-up's records, inflated.
    // Returns the bytes inflated.
    std::size_t inflateFor(const std::vector<std::pair<uint32_t, uint32_t>> &records) {
        // A chunk two records share is inflated once, as far as the later
        // one needs it.
        wanted_.clear();
        for (const auto &r : records) {
            const std::size_t first = r.first / chunkLength_;
            const std::size_t end = static_cast<std::size_t>(r.first) + r.second;
            const std::size_t last = end == 0 ? 0 : (end - 1) / chunkLength_;
            for (std::size_t c = first; c <= last && c < chunks_.size(); ++c) {
                const std::size_t wanted =
                    std::min<std::size_t>(chunkLength_, end - c * chunkLength_);
                auto known = std::find_if(
                    wanted_.begin(), wanted_.end(),
                    [c](const std::pair<std::size_t, std::size_t> &w) { return w.first == c; });
                if (known == wanted_.end()) {
                    wanted_.emplace_back(c, wanted);
                } else {
                    known->second = std::max(known->second, wanted);
                }
            }
        }
        std::size_t total = 0;
        for (const auto &w : wanted_) {
            total += inflateChunk(w.first, w.second);
        }
        return total;
    }

    ~DictBenchFloor() {
        if (ready_) {
            inflateEnd(&stream_);
        }
        if (map_ != nullptr) {
            munmap(map_, size_);
        }
    }

private:
    bool header() {
        const unsigned char *b = bytes_;
        const std::size_t size = size_;
        if (size < 12 || b[0] != 0x1F || b[1] != 0x8B || (b[3] & 4) == 0) {
            return false;
        }
        const std::size_t xlen = b[10] | (b[11] << 8);
        std::size_t at = 12;
        const std::size_t extraEnd = at + xlen;
        bool found = false;
        while (at + 4 <= extraEnd && extraEnd <= size) {
            const std::size_t length = b[at + 2] | (b[at + 3] << 8);
            if (b[at] == 'R' && b[at + 1] == 'A' && length >= 6 && at + 4 + length <= extraEnd) {
                const unsigned char *f = b + at + 4;
                chunkLength_ = f[2] | (f[3] << 8);
                const std::size_t count = f[4] | (f[5] << 8);
                if (6 + 2 * count > length || chunkLength_ == 0) {
                    return false;
                }
                chunks_.resize(count);
                for (std::size_t c = 0; c < count; ++c) {
                    chunks_[c].second = f[6 + 2 * c] | (f[7 + 2 * c] << 8);
                }
                found = true;
            }
            at += 4 + length;
        }
        at = extraEnd;
        if (b[3] & 8) { // the name
            while (at < size && b[at] != 0) {
                ++at;
            }
            ++at;
        }
        if (b[3] & 16) { // the comment
            while (at < size && b[at] != 0) {
                ++at;
            }
            ++at;
        }
        if (b[3] & 2) {
            at += 2;
        }
        for (auto &chunk : chunks_) {
            chunk.first = at;
            at += chunk.second;
        }
        out_.resize(chunkLength_);
        ready_ = found && at <= size && inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
        return ready_;
    }

    std::size_t inflateChunk(std::size_t c, std::size_t wanted) {
        inflateReset(&stream_);
        stream_.next_in = const_cast<Bytef *>(bytes_ + chunks_[c].first);
        stream_.avail_in = static_cast<uInt>(chunks_[c].second);
        stream_.next_out = reinterpret_cast<Bytef *>(&out_[0]);
        stream_.avail_out = static_cast<uInt>(wanted);
        const int status = inflate(&stream_, Z_SYNC_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            std::fprintf(stderr, "chunk %zu does not inflate\n", c);
        }
        return wanted - stream_.avail_out;
    }

    std::size_t size_ = 0;
    std::string memory_;
    unsigned char *map_ = nullptr;
    const unsigned char *bytes_ = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>> chunks_; // offset, compressed size
    std::size_t chunkLength_ = 0;
    std::string out_;
    std::vector<std::pair<std::size_t, std::size_t>> wanted_; // chunk, bytes
    z_stream stream_{};
    bool ready_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: dictionary-bench WORK KXTOOL REFERENCE\n");
        return 2;
    }
    const std::string work = argv[1];
    const std::string kxtool = argv[2];
    const std::string reference = argv[3];
    const std::string ifo = work + "/dic/deu-eng.ifo";
    const std::string idx = work + "/dic/deu-eng.idx";
    const std::string oft = idx + ".oft";
    // The loader's lines are not part of what is measured.
    DictBook::setLoadLog(std::fopen(dictBenchNull().c_str(), "w"));

    // A load is timed from the dictionary's creation to its loaded state;
    // its release (unmapping the cache) is not part of it.
    auto load = [&](int runs, bool fromCache) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            if (!fromCache) {
                QFile::remove(QString::fromStdString(oft));
            }
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<DictBook> book(new DictBook);
            if (!book->load(ifo, true) || book->index().cacheUsed() != fromCache) {
                std::fprintf(stderr, "the load failed or took the wrong path\n");
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        return dictBenchMedian(times);
    };
    const double cold = load(5, false);
    const double warm = load(15, true);
    const double cat = dictBenchMedianMs(5, [&] { dictBenchSpawn({"cat", idx}); });

    // 1,000 words: headwords spread over the index, and a tenth of them
    // changed so that they miss. The sorted headword list for look.
    std::vector<std::string> words;
    std::vector<std::string> headwords;
    DictBook book;
    book.load(ifo, true);
    const int32_t n = book.index().size();
    for (int32_t i = 0; i < n; ++i) {
        headwords.push_back(book.index().key(i));
    }
    for (int i = 0; i < 1000; ++i) {
        std::string word = headwords[static_cast<std::size_t>(static_cast<int64_t>(n) * i / 1000)];
        if (i % 10 == 9) {
            word += "qx";
        }
        words.push_back(word);
    }
    std::sort(headwords.begin(), headwords.end());
    const std::string wordsPath = work + "/words";
    const std::string headwordsPath = work + "/headwords";
    if (!dictBenchWrite(wordsPath, words) || !dictBenchWrite(headwordsPath, headwords)) {
        std::fprintf(stderr, "cannot write the word lists in %s\n", work.c_str());
        return 1;
    }

    // In the loaded engine.
    const DictBenchPerWord index = dictBenchPerWordUs(words, [&](const std::string &w) {
        int32_t position = 0;
        int32_t suggestion = 0;
        book.index().lookup(w.c_str(), position, suggestion);
    });
    DictLei front(QString::fromStdString(work + "/dic"), nullptr);
    const DictBenchPerWord whole = dictBenchPerWordUs(
        words, [&](const std::string &w) { front.lookupWord(QString::fromStdString(w)); });

    std::vector<std::string> ours{kxtool, "dict", "--data-dir", work + "/dic"};
    ours.insert(ours.end(), words.begin(), words.end());
    dictBenchSpawn(ours); // warm: the cache file is there already
    const double kx = dictBenchMedianMs(5, [&] { dictBenchSpawn(ours); });
    const double look = dictBenchMedianMs(1, [&] {
        for (const std::string &w : words) {
            dictBenchSpawn({"look", "--", w, headwordsPath});
        }
    });
    double python = 0;
    const std::string referenceLine =
        dictBenchReference(reference, "bench", ifo, wordsPath, python);

    // Headwords at random (the same ones each run), each looked up with
    // its records: in the engine alone, and through the front end. Every
    // round has words of its own, so that no round finds what an earlier
    // one inflated; the reference reader takes the first round's.
    std::vector<std::vector<std::string>> randomRounds(10);
    std::mt19937 draw(20261219);
    std::uniform_int_distribution<int32_t> anyPosition(0, n - 1);
    for (std::vector<std::string> &round : randomRounds) {
        for (int i = 0; i < 1000; ++i) {
            round.push_back(book.index().key(anyPosition(draw)));
        }
    }
    const std::string randomPath = work + "/random-words";
    if (!dictBenchWrite(randomPath, randomRounds[0])) {
        std::fprintf(stderr, "cannot write the word list in %s\n", work.c_str());
        return 1;
    }
    const uint64_t inflatedBefore = book.data().inflatedBytes();
    const DictBenchPerWord randomEngine =
        dictBenchPerWordUs(randomRounds, [&](const std::string &w) {
            int32_t position = 0;
            int32_t suggestion = 0;
            if (book.index().lookup(w.c_str(), position, suggestion)) {
                const int32_t count = book.index().countEqualEntries(position);
                for (int32_t k = 0; k < count; ++k) {
                    std::string record;
                    book.record(position + k, record);
                }
            }
        });
    const double inflatedEach = static_cast<double>(book.data().inflatedBytes() - inflatedBefore) /
                                (static_cast<double>(randomRounds.size() * randomRounds[0].size()));
    // The floor on the same rounds: each look-up's record ranges (found by
    // the engine's index beforehand), and only their inflating timed.
    DictBenchFloor floor;
    DictBenchFloor floorInMemory;
    if (!floor.open(work + "/dic/deu-eng.dict.dz", true) ||
        !floorInMemory.open(work + "/dic/deu-eng.dict.dz", false)) {
        std::fprintf(stderr, "the dictzip chunk table of %s/dic/deu-eng.dict.dz is unreadable\n",
                     work.c_str());
        return 1;
    }
    std::vector<std::vector<std::vector<std::pair<uint32_t, uint32_t>>>> floorRounds;
    for (const std::vector<std::string> &round : randomRounds) {
        floorRounds.emplace_back();
        for (const std::string &w : round) {
            std::vector<std::pair<uint32_t, uint32_t>> records;
            int32_t position = 0;
            int32_t suggestion = 0;
            if (book.index().lookup(w.c_str(), position, suggestion)) {
                const int32_t count = book.index().countEqualEntries(position);
                for (int32_t k = 0; k < count; ++k) {
                    uint32_t offset = 0;
                    uint32_t size = 0;
                    if (book.index().record(position + k, offset, size)) {
                        records.emplace_back(offset, size);
                    }
                }
            }
            floorRounds.back().push_back(records);
        }
    }
    // The front end's rounds and the floor's, one after the other, each
    // going first in every other round: so that a machine growing busier
    // weighs on both alike, and neither always finds the compressed bytes
    // the other has just read still in the processor's cache. The ratio is
    // the median of the rounds' ratios.
    std::vector<double> frontWall;
    std::vector<double> frontCpu;
    std::vector<double> floorCpu;
    std::vector<double> floorInMemoryCpu;
    std::vector<double> ratios;
    std::size_t floorInflated = 0;
    auto floorRound = [](DictBenchFloor &f,
                         const std::vector<std::vector<std::pair<uint32_t, uint32_t>>> &round,
                         std::size_t &inflated) {
        inflated += f.inflateFor(round[0]);
        const double cpuStart = dictBenchCpuUs();
        for (std::size_t i = 1; i < round.size(); ++i) {
            inflated += f.inflateFor(round[i]);
        }
        return (dictBenchCpuUs() - cpuStart) / static_cast<double>(round.size() - 1);
    };
    for (std::size_t r = 0; r < randomRounds.size(); ++r) {
        auto frontRound = [&] {
            const DictBenchPerWord each = dictBenchPerWordUs(
                std::vector<std::vector<std::string>>{randomRounds[r]},
                [&](const std::string &w) { front.lookupWord(QString::fromStdString(w)); });
            frontWall.push_back(each.wall);
            frontCpu.push_back(each.cpu);
        };
        if (r % 2 == 0) {
            frontRound();
            floorCpu.push_back(floorRound(floor, floorRounds[r], floorInflated));
        } else {
            floorCpu.push_back(floorRound(floor, floorRounds[r], floorInflated));
            frontRound();
        }
        ratios.push_back(frontCpu.back() / floorCpu.back());
        std::size_t unused = 0;
        floorInMemoryCpu.push_back(floorRound(floorInMemory, floorRounds[r], unused));
    }
    const DictBenchPerWord randomFront{dictBenchMedian(frontWall), dictBenchMedian(frontCpu)};
    const double floorEach = dictBenchMedian(floorCpu);
    const double floorInMemoryEach = dictBenchMedian(floorInMemoryCpu);
    const double floorKb = static_cast<double>(floorInflated) /
                           (static_cast<double>(floorRounds.size() * floorRounds[0].size()) * 1024);
    double pythonRecords = 0;
    const std::string randomReference =
        dictBenchReference(reference, "bench-records", ifo, randomPath, pythonRecords);
    const double referenceEach = dictBenchEachAfter(randomReference);

    std::printf("cold load %.2f ms, cat of the index %.2f ms: ratio %.2f (aim 2)\n", cold, cat,
                cold / cat);
    std::printf("warm load %.3f ms: %.4f of the cold load (aim 0.05)\n", warm, warm / cold);
    std::printf("a look-up after the first: index %.2f us, CPU %.2f us (aim 10); front end with "
                "records and markup %.1f us, CPU %.1f us\n",
                index.wall, index.cpu, whole.wall, whole.cpu);
    std::printf("reference reader: %s (%.0f ms with its start and load)\n", referenceLine.c_str(),
                python);
    std::printf("1,000 look-ups: kxtool dict %.1f ms in one start, look %.1f ms in 1,000: ratio "
                "%.2f (aim 2)\n",
                kx, look, kx / look);
    std::printf("random headwords with their records: engine %.1f us, CPU %.1f us, %.1f KB "
                "inflated a look-up; front end %.1f us, CPU %.1f us\n",
                randomEngine.wall, randomEngine.cpu, inflatedEach / 1024, randomFront.wall,
                randomFront.cpu);
    std::printf("reference reader, records in memory: %s (%.0f ms with its start and load)\n",
                randomReference.c_str(), pythonRecords);
    std::printf("(information) front end against the reference reader with records in memory: "
                "%.2f\n",
                referenceEach > 0 ? randomFront.cpu / referenceEach : 0.0);
    std::printf("floor, zlib inflating each look-up's chunks up to its records' end from the "
                "mapped file: CPU %.1f us, %.1f KB inflated a look-up; (information) from the "
                "file held in memory %.1f us\n",
                floorEach, floorKb, floorInMemoryEach);
    std::printf("dictionary: ratio %.2f (aim 1.0)\n", dictBenchMedian(ratios));
    return 0;
}
