#ifndef KXSIMPLEOPTION_H
#define KXSIMPLEOPTION_H

#include "KXOption.h"

// The option kinds that option entries edit directly, told apart by type.
class KXSimpleOption : public KXOption {
public:
    enum Type { Boolean = 0, Boolean3 = 1, String = 2 };

    virtual Type type() const = 0;

protected:
    using KXOption::KXOption;
};

#endif // KXSIMPLEOPTION_H
