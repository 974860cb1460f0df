#ifndef HELPERPROGRAMS_H
#define HELPERPROGRAMS_H

#include <string>

// The helper programs the device installs beside its programs (quillo,
// kxtool): the picture drawer, which draws an SVG picture to pixels in a
// process of its own (BoundedProgram). Installed by the programs' start-up;
// where none is installed (the engine's own tests) the callers draw as
// they always did.
class HelperPrograms {
public:
    // Names the helpers that stand in the folder of the running program.
    static void installBesideProgram();
    static void setSvgDrawer(const std::string &path);
    // The picture drawer's path, empty when none is installed.
    static std::string svgDrawer();
    // The folder of the running program, with its final "/"; empty when it
    // cannot be read.
    static std::string programFolder();
    // The drawer's file name.
    static const char *const SvgDrawerName;
};

#endif // HELPERPROGRAMS_H
