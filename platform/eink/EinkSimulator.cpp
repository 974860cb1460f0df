/*
 * Every request enters through request(), which sorts it into a command, a register access or a
 * memory transfer and logs it with its result. Pixel bytes go to the image memory first, either
 * through a load opened by command 0x20 or 0x22 or through an address window opened by 0x1D.
 * Commands 0x33 to 0x36 then copy an area of that memory to the panel, so a caller has to open a
 * load, write its bytes and only then ask for the update. The update also takes over the count of
 * loaded bytes, arms the busy reads and writes a frame.
 */
#include "EinkSimulator.h"

#include "EinkLog.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// How many parameter words each command of the controller takes.
int parameterCount(int code) {
    // 0 is a known command without parameters; -1 is an unknown code, which command() refuses
    // before it records any words.
    switch (code) {
    case 0x00:
    case 0x01:
        return 3;
    case 0x08:
    case 0x1C:
    case 0x1D:
        return 4;
    case 0x09:
    case 0x0A:
    case 0x22:
    case 0x34:
    case 0x36:
        return 5;
    case 0x0B:
    case 0x13:
    case 0x20:
    case 0x33:
    case 0x35:
        return 1;
    case 0x11:
    case 0x30:
        return 2;
    case 0x02:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x12:
    case 0x14:
    case 0x1E:
    case 0x23:
    case 0x28:
    case 0x29:
    case 0x32:
    case 0x37:
        return 0;
    default:
        return -1;
    }
}

constexpr int SimBusyRegister = 0x338;
// Compared with the load word shifted right by four, so a word of 0x0030 is accepted.
constexpr int SimOnePixelPerByte = 3;

} // namespace

QString EinkSimulator::Request::toString() const {
    auto hex = [](int value, int digits) {
        return QString::number(value, 16).rightJustified(digits, QLatin1Char('0'));
    };
    QString text;
    // The code is set only once a block has been decoded. A command request with a null block
    // therefore ends in the last branch: 0x4522 prints as "request 4522 failed".
    if (command >= 0) {
        text = QStringLiteral("cmd ") + hex(command, 2);
        for (int w : words) {
            text += QLatin1Char(' ') + hex(w, 4);
        }
    } else if (request == EinkRequest::ReadRegister) {
        // value() answers 0 when the list is empty, as it is after a request with a null block.
        text = QStringLiteral("rd ") + hex(words.value(0), 4);
    } else if (request == EinkRequest::WriteRegister) {
        text = QStringLiteral("wr ") + hex(words.value(0), 4) + QLatin1Char(' ') +
               hex(words.value(1), 4);
    } else if (request == EinkRequest::WriteMemory) {
        text = QStringLiteral("mem-write ") + QString::number(count);
    } else if (request == EinkRequest::ReadMemory) {
        text = QStringLiteral("mem-read ") + QString::number(count);
    } else {
        text = QStringLiteral("request ") + hex(int(request), 4);
    }
    if (result != 0) {
        text += QStringLiteral(" failed");
    }
    return text;
}

QString EinkSimulator::Update::toString() const {
    return QStringLiteral("%1 %2,%3 %4x%5 mode %6 lut %7 bytes %8")
        .arg(isFull() ? QStringLiteral("full") : QStringLiteral("part"))
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height())
        .arg(mode)
        .arg(lut)
        .arg(bytes);
}

EinkSimulator::EinkSimulator(int width, int height)
    : m_width(width), m_height(height), m_memory(width, height, QImage::Format_Grayscale8),
      m_panel(width, height, QImage::Format_Grayscale8) {
    // QImage leaves new pixels uninitialised, so both images have to be filled before anything
    // reads them.
    reset();
}

// The frame number goes on counting, so frames written after a reset do not replace earlier ones
// in the same folder.
void EinkSimulator::reset() {
    m_rotation = 0;
    m_registers.clear();
    m_memory.fill(0xFF);
    m_panel.fill(0xFF);
    m_loading = false;
    m_loadArea = QRect();
    m_loadOffset = 0;
    m_loadedBytes = 0;
    m_sdramRead = false;
    m_sdramWrite = false;
    m_sdramAddress = 0;
    m_sdramLeft = 0;
    m_busyLeft = 0;
    clearLogs();
}

void EinkSimulator::clearLogs() {
    m_requests.clear();
    m_updates.clear();
    m_updatesLetGo = 0;
}

namespace {

// Lets the oldest half go once a log holds twice what is kept, so that
// appending stays cheap; answers how many went.
template <typename Entry> int einkSimulatorLetGo(QVector<Entry> &log) {
    if (log.size() < 2 * EinkSimulator::KeptEntries) {
        return 0;
    }
    // Callers trim before they append: at 8192 entries the first 4096 go, and the append then
    // makes 4097.
    log.remove(0, EinkSimulator::KeptEntries);
    return EinkSimulator::KeptEntries;
}

} // namespace

void EinkSimulator::setFramesFolder(const QString &folder) {
    m_framesFolder = folder;
    // Numbering starts again even for the same folder, where new frames then replace the old ones
    // of the same number.
    m_frameNumber = 0;
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        qWarning("eink simulator: cannot create the frames folder %s", qPrintable(folder));
    }
}

int EinkSimulator::reg(int number) const {
    auto it = m_registers.find(number);
    // A register that was never written reads as 0, and asking does not create an entry.
    return it == m_registers.end() ? 0 : it->second;
}

QStringList EinkSimulator::requestLines() const {
    QStringList lines;
    for (const Request &r : m_requests) {
        lines << r.toString();
    }
    return lines;
}

int EinkSimulator::request(int, unsigned long request, void *argument) {
    Request record;
    record.request = request;
    // Stays -1 for a request that none of the branches takes; such a request is logged as well.
    int result = -1;
    if (argument == nullptr) {
        result = -1;
    } else if ((request & ~0xFFUL) == EinkRequest::Command &&
               request != EinkRequest::ReadRegister && request != EinkRequest::WriteRegister &&
               request != EinkRequest::ReadMemory && request != EinkRequest::WriteMemory) {
        // The register and memory requests share the base 0x4500 with the commands. Without the
        // exclusions above, 0x4546 would be decoded as command 0x46 from a block of another type.
        result =
            command(int(request & 0xFF), *static_cast<const BsCommandBlock *>(argument), record);
    } else if (request == EinkRequest::ReadRegister) {
        auto *block = static_cast<BsRegisterBlock *>(argument);
        record.words = {int(block->reg)};
        result = readRegister(*block);
    } else if (request == EinkRequest::WriteRegister) {
        auto *block = static_cast<BsRegisterBlock *>(argument);
        record.words = {int(block->reg), int(block->value & 0xFFFF)};
        // The key is cut to 16 bits here and in readRegister(), so both reach the same entry.
        m_registers[int(block->reg & 0xFFFF)] = int(block->value & 0xFFFF);
        result = 0;
    } else if (request == EinkRequest::WriteMemory) {
        const auto *block = static_cast<const BsMemoryBlock *>(argument);
        record.count = int(block->count);
        result = writeMemory(*block);
    } else if (request == EinkRequest::ReadMemory) {
        const auto *block = static_cast<const BsMemoryBlock *>(argument);
        record.count = int(block->count);
        result = readMemory(*block);
    }
    record.result = result;
    einkSimulatorLetGo(m_requests);
    m_requests.append(record);
    return result;
}

int EinkSimulator::command(int code, const BsCommandBlock &block, Request &record) {
    record.command = code;
    int words[6];
    for (int i = 0; i < 6; ++i) {
        // The low byte comes first: 0x58, 0x02 gives 0x0258, which is 600.
        words[i] = block.bytes[2 * i] | (block.bytes[2 * i + 1] << 8);
    }
    const int count = parameterCount(code);
    if (count < 0) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        record.words.append(words[i]);
    }
    // Tested after the words are recorded, so that the log shows the parameters of the failed
    // command, and before the switch, so that the command changes no state.
    if (code == m_failingCommand) {
        return -1;
    }
    switch (code) {
    case 0x0B:
        // The rotation is in bits 8 and 9: a word of 0x0100 gives 1.
        m_rotation = (words[0] >> 8) & 3;
        return 0;
    case 0x11:
        m_registers[words[0]] = words[1];
        return 0;
    case 0x1C:
    case 0x1D:
        // Each of the two commands closes the other's direction, so at most one is open.
        m_sdramRead = code == 0x1C;
        m_sdramWrite = code == 0x1D;
        // Address and length come as two words each, the low one first: 0x5300, 0x0007 gives
        // 0x75300, or 480000 bytes, a whole 600 x 800 image.
        m_sdramAddress = long(words[0]) | (long(words[1]) << 16);
        m_sdramLeft = long(words[2]) | (long(words[3]) << 16);
        return 0;
    case 0x1E:
        m_sdramRead = m_sdramWrite = false;
        return 0;
    case 0x20:
        return beginLoad(words[0] >> 4, QRect(0, 0, m_width, m_height)) ? 0 : -1;
    case 0x22:
        return beginLoad(words[0] >> 4, QRect(words[1], words[2], words[3], words[4])) ? 0 : -1;
    case 0x23:
        // Bytes already loaded stay in the image memory and in the count for the next update.
        m_loading = false;
        return 0;
    case 0x33:
    case 0x35:
        return update(code, words[0], QRect(0, 0, m_width, m_height));
    case 0x34:
    case 0x36:
        return update(code, words[0], QRect(words[1], words[2], words[3], words[4]));
    case 0x37:
        // Makes the controller report busy as an update does, with no change to the panel.
        m_busyLeft = m_busyReads;
        return 0;
    default:
        // Known commands without a simulated effect succeed; unknown codes have already failed
        // above.
        return 0;
    }
}

bool EinkSimulator::beginLoad(int format, const QRect &area) {
    // The previous load is dropped first, so that after a refused one no bytes can land in the old
    // area.
    m_loading = false;
    if (format != SimOnePixelPerByte || area.isEmpty() ||
        !QRect(0, 0, m_width, m_height).contains(area)) {
        return false;
    }
    m_loading = true;
    m_loadArea = area;
    m_loadOffset = 0;
    return true;
}

int EinkSimulator::writeMemory(const BsMemoryBlock &block) {
    const long count = long(block.count);
    const auto *data = static_cast<const uint8_t *>(block.data);
    if (data == nullptr) {
        return -1;
    }
    // An open address window goes before an open load, until 0x1E or 0x1C closes it. Its bytes are
    // not added to m_loadedBytes.
    if (m_sdramWrite) {
        const long size = long(m_width) * m_height;
        // The whole transfer is checked before the first byte is stored, so a refused one changes
        // nothing.
        if (count > m_sdramLeft || m_sdramAddress + count > size) {
            return -1;
        }
        for (long i = 0; i < count; ++i, ++m_sdramAddress) {
            // The address counts pixels row by row: on a width of 600, address 1250 is row 2,
            // column 50. Going through scanLine() matters because QImage may pad its rows.
            m_memory.scanLine(int(m_sdramAddress / m_width))[m_sdramAddress % m_width] = data[i];
        }
        m_sdramLeft -= count;
        return 0;
    }
    if (!m_loading) {
        return -1;
    }
    const long areaBytes = long(m_loadArea.width()) * m_loadArea.height();
    // One load may arrive in several writes; m_loadOffset carries the position from one to the
    // next.
    if (count > areaBytes - m_loadOffset) {
        return -1;
    }
    const int w = m_loadArea.width();
    for (long i = 0; i < count;) {
        const long row = m_loadOffset / w;
        const long column = m_loadOffset % w;
        // Copies up to the end of the area's row at most. With an area 100 wide, offset 250 and
        // 120 bytes, the first run is 50 bytes in row 2 and the second 70 in row 3.
        const long run = std::min<long>(w - column, count - i);
        uchar *line = m_memory.scanLine(m_loadArea.y() + int(row)) + m_loadArea.x() + column;
        std::memcpy(line, data + i, size_t(run));
        i += run;
        m_loadOffset += run;
    }
    m_loadedBytes += int(count);
    return 0;
}

int EinkSimulator::readMemory(const BsMemoryBlock &block) {
    const long count = long(block.count);
    auto *data = static_cast<uint8_t *>(block.data);
    const long size = long(m_width) * m_height;
    // Reading needs a window opened by 0x1C. The address moves on with each read, so a long read
    // can be split.
    if (data == nullptr || !m_sdramRead || count > m_sdramLeft || m_sdramAddress + count > size) {
        return -1;
    }
    for (long i = 0; i < count; ++i, ++m_sdramAddress) {
        data[i] = m_memory.constScanLine(int(m_sdramAddress / m_width))[m_sdramAddress % m_width];
    }
    m_sdramLeft -= count;
    return 0;
}

int EinkSimulator::readRegister(BsRegisterBlock &block) {
    const int number = int(block.reg & 0xFFFF);
    int value = reg(number);
    if (number == SimBusyRegister) {
        // The busy bits follow the countdown and not the stored value, which stays as it was
        // written. With a count of 2, two reads report busy and the third does not; a negative
        // count is never lowered.
        value &= ~0x9;
        if (m_busyLeft != 0) {
            value |= 0x9;
            if (m_busyLeft > 0) {
                --m_busyLeft;
            }
        }
    }
    block.value = uint32_t(value);
    return 0;
}

int EinkSimulator::update(int code, int word, const QRect &area) {
    // Checked before any change, so a refused update keeps the loaded byte count and the busy
    // state.
    if (area.isEmpty() || !QRect(0, 0, m_width, m_height).contains(area)) {
        return -1;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memcpy(m_panel.scanLine(y) + area.x(), m_memory.constScanLine(y) + area.x(),
                    size_t(area.width()));
    }
    Update u;
    u.command = code;
    // A word of 0x4210 gives mode 2, lut 1 and border 1.
    u.mode = (word >> 8) & 0xF;
    u.lut = (word >> 4) & 0xF;
    u.border = (word >> 14) & 1;
    u.area = area;
    u.bytes = m_loadedBytes;
    m_loadedBytes = 0;
    // Adding what was trimmed keeps the numbering of updatesLetGo() + i right.
    m_updatesLetGo += einkSimulatorLetGo(m_updates);
    m_updates.append(u);
    m_busyLeft = m_busyReads;
    // The frame is on disk, whole, before the update is traced: a reader
    // that waits for the trace line finds it.
    writeFrame();
    qCDebug(lcEink, "eink simulator: update %s", qPrintable(u.toString()));
    return 0;
}

void EinkSimulator::writeFrame() {
    if (m_framesFolder.isEmpty()) {
        return;
    }
    // Raised before the write, so a frame that cannot be written leaves a gap in the numbers.
    ++m_frameNumber;
    const QString name = QStringLiteral("%1/frame-%2.png")
                             .arg(m_framesFolder)
                             .arg(m_frameNumber, 6, 10, QLatin1Char('0'));
    // Written beside under a hidden name and renamed into place: a reader
    // (the panel viewer, a run's checks) or a program ended mid-write never
    // sees a frame half written. Hidden, a listing of the folder leaves the
    // partial file out.
    const QString part = QStringLiteral("%1/.frame-%2.png.part")
                             .arg(m_framesFolder)
                             .arg(m_frameNumber, 6, 10, QLatin1Char('0'));
    // The format is named because the suffix .part does not tell it. The rename runs only after a
    // complete save.
    if (!m_panel.save(part, "PNG") || std::rename(QFile::encodeName(part).constData(),
                                                  QFile::encodeName(name).constData()) != 0) {
        QFile::remove(part);
        qWarning("eink simulator: cannot write %s", qPrintable(name));
    }
}
