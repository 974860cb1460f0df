/*
 * Answers a new integration, owned by the caller, for "eink" in any letter case, and null for
 * other keys.
 */
#include "EinkIntegrationPlugin.h"

#include "EinkIntegration.h"

QPlatformIntegration *EinkIntegrationPlugin::create(const QString &key,
                                                    const QStringList &parameters) {
    if (key.compare(QLatin1String("eink"), Qt::CaseInsensitive) == 0) {
        return new EinkIntegration(parameters);
    }
    return nullptr;
}
