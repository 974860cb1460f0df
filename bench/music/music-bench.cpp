// The music engine's decoding cost against madplay's (the same libmad):
// a 10-minute 128 kbit/s stereo MP3 decoded to the unpaced file sink,
// against madplay decoding the same file to nothing, both in CPU time;
// then how long a stop takes while the paced sink plays.
// Built and run by bench/music/run.
//   music-bench WORK_FOLDER MP3_FILE MADPLAY_OUTPUT (the run script gives
//   madplay's null output)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "AudioSink.h"
#include "DeviceRoot.h"
#include "FileAudioSink.h"
#include "MusicList.h"
#include "MusicPlayer.h"
#include "PlayControl.h"
#include "SystemStatusInfo.h"

namespace {

double musicBenchCpu(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

// CPU seconds of madplay decoding the file to nothing.
double musicBenchMadplay(const std::string &file, const std::string &output) {
    const double before = musicBenchCpu(RUSAGE_CHILDREN);
    const pid_t child = fork();
    if (child == 0) {
        execlp("madplay", "madplay", "-q", "-o", output.c_str(), file.c_str(),
               static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return musicBenchCpu(RUSAGE_CHILDREN) - before;
}

void musicBenchWaitForStop() {
    while (PlayControl.playState.load() != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// CPU seconds of the engine playing the file once to the sink.
double musicBenchEngine() {
    std::filesystem::remove(FileAudioSink::pcmFile());
    PlayControl.CurMp3Index = 0;
    const double before = musicBenchCpu(RUSAGE_SELF);
    MusicPlayer::startPlayer();
    musicBenchWaitForStop();
    MusicPlayer::stopPlayer();
    return musicBenchCpu(RUSAGE_SELF) - before;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: music-bench WORK_FOLDER MP3_FILE MADPLAY_OUTPUT\n");
        return 2;
    }
    const std::string work = argv[1];
    DeviceRoot::setRoot(work);
    const std::string folder = DeviceRoot::flashMountPoint() + "/Music";
    std::filesystem::create_directories(DeviceRoot::map(folder));
    const std::string track = folder + "/long.mp3";
    std::filesystem::copy_file(argv[2], DeviceRoot::map(track),
                               std::filesystem::copy_options::overwrite_existing);
    systemStatusInfo.Arm2416Flag = 1;
    // The second entry cannot be opened: the playback stops after the track.
    musicListAppend(&MusicList, track.c_str());
    musicListAppend(&MusicList, (folder + "/missing.mp3").c_str());
    setVolumeGain(5, 9);

    FileAudioSink unpaced(FileAudioSink::Unpaced);
    AudioSink::setInstance(&unpaced);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int run = 0; run < 3; ++run) {
        ours.push_back(musicBenchEngine());
        theirs.push_back(musicBenchMadplay(argv[2], argv[3]));
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    // A file the engine cannot decode (a truncated MP3) leaves no PCM: that
    // is a result to report, not a crash.
    std::error_code noPcm;
    const std::uintmax_t pcmSize = std::filesystem::file_size(FileAudioSink::pcmFile(), noPcm);
    if (noPcm || pcmSize == 0) {
        std::fprintf(stderr, "FAIL: the engine wrote no PCM for %s\n", argv[2]);
        AudioSink::setInstance(nullptr);
        return 1;
    }
    const double pcmBytes = static_cast<double>(pcmSize);
    std::printf("engine: %.3f s CPU (median of 3), %.0f s of PCM\n", ours[1], pcmBytes / 176400.0);
    std::printf("madplay: %.3f s CPU (median of 3)\n", theirs[1]);

    // Stops while the paced sink plays: the half being written and the
    // partial half go out first.
    FileAudioSink paced(FileAudioSink::Paced);
    AudioSink::setInstance(&paced);
    std::vector<double> stops;
    for (int run = 0; run < 5; ++run) {
        PlayControl.CurMp3Index = 0;
        MusicPlayer::startPlayer();
        std::this_thread::sleep_for(std::chrono::milliseconds(1200 + 170 * run));
        const auto start = std::chrono::steady_clock::now();
        MusicPlayer::stopPlayer();
        stops.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(stops.begin(), stops.end());
    std::printf("stop with the paced sink: median %.3f s, longest %.3f s (one 81920-byte half "
                "plays 0.464 s at 44.1 kHz)\n",
                stops[2], stops[4]);
    AudioSink::setInstance(nullptr);
    musicListFree(&MusicList);
    if (theirs[1] <= 0) {
        std::fprintf(stderr, "madplay did not run\n");
        return 1;
    }
    std::printf("music: ratio %.2f (aim 1.2)\n", ours[1] / theirs[1]);
    return 0;
}
