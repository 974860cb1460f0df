#ifndef EINKSIMULATOR_H
#define EINKSIMULATOR_H

#include "EinkTransport.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

#include <map>
#include <vector>

// A desktop stand-in for the e-paper controller behind the frame-buffer
// device. It decodes the same command, register and memory blocks that the
// kernel driver receives, keeps the controller's registers, its image memory
// and the panel, and records the requests and display updates, so that a
// person can watch the panel (PNG frames) and a test can read it. Of a long
// session only the latest requests and updates are kept (between
// KeptEntries and twice as many), with the count of those let go: a
// program that runs for days under the simulator holds no more for it.
//
// The panel is kept in the host's coordinates (600 x 800, one byte a pixel);
// the rotation mode is recorded but not applied.
class EinkSimulator : public EinkTransport {
public:
    // One request as the controller saw it.
    struct Request {
        unsigned long request = 0;
        int command = -1;   // the command code of a command request
        QVector<int> words; // its meaningful parameter words, or register and value
        int count = 0;      // the byte count of a memory transfer
        int result = 0;

        // "cmd 22 0030 0000 0000 0258 0320", "rd 0338", "wr 0330 0000", "mem-write 480000".
        QString toString() const;
    };

    // One display update.
    struct Update {
        int command = 0; // 0x33 to 0x36
        int mode = 0;    // waveform mode
        int lut = 0;
        int border = 0;
        QRect area;
        int bytes = 0; // image bytes loaded since the previous update

        bool isFull() const { return command == 0x33 || command == 0x34; }
        // "full 0,0 600x800 mode 2 lut 0 bytes 480000".
        QString toString() const;
    };

    static constexpr int KeptEntries = 4096;

    explicit EinkSimulator(int width = 600, int height = 800);

    int descriptor() const override { return 0; }
    int request(int fd, unsigned long request, void *argument) override;

    // Back to a freshly powered controller: white memory and panel, no
    // registers, empty logs. The settings below stay.
    void reset();

    // Writes the panel as frame-NNNNNN.png into the folder after every
    // update; an empty folder turns it off.
    void setFramesFolder(const QString &folder);
    QString framesFolder() const { return m_framesFolder; }

    // After each update, register 0x338 reports busy (bits 0 and 3) for this
    // many reads; -1 keeps it busy for good.
    void setBusyReads(int reads) { m_busyReads = reads; }
    // Makes every request of this command code fail (-1 for none).
    void setFailingCommand(int command) { m_failingCommand = command; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int rotation() const { return m_rotation; }
    int reg(int number) const;
    const QImage &panel() const { return m_panel; }
    const QImage &imageMemory() const { return m_memory; }
    // The latest requests and updates, the oldest first.
    const QVector<Request> &requests() const { return m_requests; }
    const QVector<Update> &updates() const { return m_updates; }
    // How many updates came before the first one kept: updates()[i] is the
    // controller's update number updatesLetGo() + i, counted from 0.
    int updatesLetGo() const { return m_updatesLetGo; }
    QStringList requestLines() const;
    void clearLogs();

private:
    int command(int code, const BsCommandBlock &block, Request &record);
    int writeMemory(const BsMemoryBlock &block);
    int readMemory(const BsMemoryBlock &block);
    int readRegister(BsRegisterBlock &block);
    bool beginLoad(int format, const QRect &area);
    int update(int code, int word, const QRect &area);
    void writeFrame();

    int m_width;
    int m_height;
    int m_rotation = 0;
    std::map<int, int> m_registers;
    QImage m_memory;
    QImage m_panel;

    bool m_loading = false;
    QRect m_loadArea;
    long m_loadOffset = 0;
    int m_loadedBytes = 0;

    bool m_sdramRead = false;
    bool m_sdramWrite = false;
    long m_sdramAddress = 0;
    long m_sdramLeft = 0;

    int m_busyReads = 0;
    int m_busyLeft = 0;
    int m_failingCommand = -1;

    QString m_framesFolder;
    int m_frameNumber = 0;

    QVector<Request> m_requests;
    QVector<Update> m_updates;
    int m_updatesLetGo = 0;
};

#endif // EINKSIMULATOR_H
