#ifndef RTFFONTPROPERTYCOMMAND_H
#define RTFFONTPROPERTYCOMMAND_H

#include "RtfCommand.h"

#include "RtfReader.h"

// Bold, italic or underline on (no number or non-zero) or off (0); the
// underline-off keyword switches it off whatever its number.
class RtfFontPropertyCommand : public RtfCommand {
public:
    explicit RtfFontPropertyCommand(RtfFontProperty property, bool switchesOff = false)
        : property(property), switchesOff(switchesOff) {}

    void run(RtfReader &reader, std::optional<int> parameter) const override;

private:
    const RtfFontProperty property;
    const bool switchesOff;
};

#endif // RTFFONTPROPERTYCOMMAND_H
