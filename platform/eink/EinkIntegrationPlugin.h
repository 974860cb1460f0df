#ifndef EINKINTEGRATIONPLUGIN_H
#define EINKINTEGRATIONPLUGIN_H

#include <qpa/qplatformintegrationplugin.h>

// The static platform plug-in "eink". A program links it with
// Q_IMPORT_PLUGIN(EinkIntegrationPlugin) and runs with "-platform eink" (or
// QT_QPA_PLATFORM=eink).
class EinkIntegrationPlugin : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE "eink.json")

public:
    QPlatformIntegration *create(const QString &key, const QStringList &parameters) override;
};

#endif // EINKINTEGRATIONPLUGIN_H
