#ifndef DEVICEROOT_H
#define DEVICEROOT_H

#include <string>

// Every fixed path of the device ("/data/.Folivant", "/mnt/mmc",
// "/dev/buttons", "/qte/share/kestrix") is named here and resolved below one
// device root: "/" on the device itself, a staged folder on a desktop. The
// root comes from the environment variable QUILLO_ROOT, else from the build.
class DeviceRoot {
public:
    // The root folder, without a trailing "/" unless it is "/" itself: the
    // calling thread's own while a ThreadRoot is in place, else the
    // program's. Safe from any thread.
    static std::string root();
    // Replaces the program's root for the rest of the run (tests, tools).
    static void setRoot(const std::string &root);

    // While it lives, the calling thread works below the given root,
    // whatever the program's is meanwhile: work handed to a thread of its
    // own (a flush, a database write) is done in the root it was handed
    // over in, also when a test has put another in place since.
    class ThreadRoot {
    public:
        explicit ThreadRoot(const std::string &root);
        ~ThreadRoot();
        ThreadRoot(const ThreadRoot &) = delete;
        ThreadRoot &operator=(const ThreadRoot &) = delete;

    private:
        const std::string root_;
        const std::string *const saved_;
    };

    // The host path of an absolute device path: "/data/etc" under root
    // "/tmp/r" is "/tmp/r/data/etc"; under root "/" it is unchanged. A path
    // that is not absolute is returned as it is.
    static std::string map(const std::string &devicePath);
    // The device path of a host path, the reverse of map: "/tmp/r/mnt/mmc/a"
    // under root "/tmp/r" is "/mnt/mmc/a". A path not below the root (or any
    // path under root "/") is returned as it is. For what the device writes
    // into files that outlive the run, which must name its own paths.
    static std::string unmap(const std::string &hostPath);

    // The device's fixed folders, already mapped.
    static std::string qteShare();                          // /qte/share
    static std::string userManual();                        // /qte/usermanual.pdf
    static std::string dataRoot();                          // /data/ (with its trailing "/")
    static std::string dataEtc();                           // /data/etc
    static std::string sdCard();                            // /mnt/mmc
    static std::string flash();                             // /mnt/flash
    static std::string deviceNode(const std::string &name); // /dev/<name>
    static std::string temporary();                         // /tmp

    // The same places as the device names them, not mapped: for comparing
    // with paths the user picked on the device and for the board services
    // (Storage, MountTable, KernelModules), which map what they are given.
    static std::string sdCardMountPoint();                      // /mnt/mmc
    static std::string flashMountPoint();                       // /mnt/flash
    static std::string dataFolder();                            // /data
    static std::string deviceNodePath(const std::string &name); // /dev/<name>
};

#endif // DEVICEROOT_H
