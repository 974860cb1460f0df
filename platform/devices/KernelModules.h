#ifndef KERNELMODULES_H
#define KERNELMODULES_H

#include <string>
#include <vector>

// The kernel's loadable modules: the list of /proc/modules, loading a
// module file with its parameters and removing a module by name.
class KernelModules {
public:
    virtual ~KernelModules();
    // The lines of /proc/modules; false when the list cannot be read.
    virtual bool listing(std::vector<std::string> &lines) = 0;
    // Loads a module file (a device path) with "name=value" parameters; 0 on
    // success, else an error code.
    virtual int insert(const std::string &modulePath,
                       const std::vector<std::string> &parameters) = 0;
    // Removes a loaded module ("-" and "_" in names are the same); 0 on
    // success, else an error code.
    virtual int remove(const std::string &name) = 0;

    // The kernel's name of a module file or name: the file name without
    // ".ko", with "-" read as "_".
    static std::string canonicalName(const std::string &modulePathOrName);
    // True when some line of the list names the module.
    bool isLoaded(const std::string &name);

    // The lines of the module list below the device root; false when it
    // cannot be read. Both implementations read the same list.
    static bool readModuleList(std::vector<std::string> &lines);

    // The implementation in use: the simulated board until another is set.
    static KernelModules &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(KernelModules *modules);
};

#endif // KERNELMODULES_H
