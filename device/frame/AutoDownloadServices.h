#ifndef AUTODOWNLOADSERVICES_H
#define AUTODOWNLOADSERVICES_H

#include <QObject>
#include <QString>

#include <functional>

// Wi-Fi as the automatic download uses it: connect (with an address from
// the network) and switch off again.
class AutoDownloadWifi {
public:
    virtual ~AutoDownloadWifi();
    // True when connected.
    virtual bool connectWifi() = 0;
    virtual void powerOff() = 0;

    // The device's Wi-Fi, which the program installs at start-up; none
    // before, and a run then ends as without a network.
    static AutoDownloadWifi *installed;
};

// The store's batch download: the day's list, then one item at a time,
// each ending in downloadFinished(item, state) with state 2 (downloaded)
// or 3 (failed).
class AutoDownloader : public QObject {
    Q_OBJECT

public:
    enum ItemState { NotDownloaded = 0, Downloading = 1, Downloaded = 2, Failed = 3 };

    explicit AutoDownloader(QObject *parent = nullptr);
    ~AutoDownloader() override;

    // Fetches the list; the number of items.
    virtual int fetchDownloadList() = 0;
    virtual QString itemName(int item) const = 0;
    virtual int itemState(int item) const = 0;
    virtual void startDownloadItem(int item) = 0;

    // Makes the store's downloader of one run (the program installs it at
    // start-up); empty or null: the run finds no items.
    static std::function<AutoDownloader *()> make;

signals:
    void signalDownloadFinish(int item, int state);
};

#endif // AUTODOWNLOADSERVICES_H
