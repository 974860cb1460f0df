#include "bs_chip.h"

#include "EinkLog.h"
#include "EinkTransport.h"

#include <QElapsedTimer>
#include <QThread>

bs_diag_state bs_diag;

bs_chip &bs_chip::instance() {
    static bs_chip chip;
    return chip;
}

void bs_chip::setTransport(EinkTransport *transport) {
    m_transport = transport;
    m_setUp = false;
}

int bs_chip::issue(unsigned long request, void *argument) {
    if (m_transport == nullptr) {
        return -1;
    }
    return m_transport->request(m_fd, request, argument);
}

int bs_chip::set_fd(int fd) {
    if (fd != m_fd) {
        m_fd = fd;
    }
    if (!m_setUp) {
        m_setUp = true;
        bs_cmd_init_rotmode(1);
        int value = 0;
        // A failed read leaves nothing worth writing back into the register.
        if (read_reg(0x330, &value) == 0) {
            bs_cmd_wr_reg(0x330, value & ~0x80);
        }
    }
    return m_fd;
}

int bs_chip::ioctlcommand(int cmdcode, std::initializer_list<int> parameters) {
    if ((cmdcode & 0xFFFFFF00) != 0 || parameters.size() > 6) {
        qWarning("int bs_chip::ioctlcommand(int, int, ...): (cmdcode & 0xFFFFFF00) == 0 and at "
                 "most six parameters (cmdcode %x, %d parameters)",
                 unsigned(cmdcode), int(parameters.size()));
        return -1;
    }
    BsCommandBlock block = {};
    int i = 0;
    for (int p : parameters) {
        block.bytes[2 * i] = uint8_t(p & 0xFF);
        block.bytes[2 * i + 1] = uint8_t((p >> 8) & 0xFF);
        ++i;
    }
    const unsigned long request = EinkRequest::Command | unsigned(cmdcode);
    const int result = issue(request, &block);
    if (result != 0) {
        qWarning("IOCTL error %d (ioctlcode:%04lx) ", result, request);
    }
    return result;
}

int bs_chip::mem_burst_write(int count, const void *data) {
    BsMemoryBlock block = {0, uint32_t(count), const_cast<void *>(data)};
    return issue(EinkRequest::WriteMemory, &block);
}

int bs_chip::mem_burst_read(int count, void *buffer) {
    BsMemoryBlock block = {0, uint32_t(count), buffer};
    return issue(EinkRequest::ReadMemory, &block);
}

int bs_chip::read_reg(int reg, int *value) {
    BsRegisterBlock block = {uint32_t(reg), 0};
    const int result = issue(EinkRequest::ReadRegister, &block);
    if (result == 0 && value != nullptr) {
        *value = int(block.value);
    }
    return result;
}

int bs_chip::write_reg(int reg, int value) {
    BsRegisterBlock block = {uint32_t(reg), uint32_t(value)};
    return issue(EinkRequest::WriteRegister, &block);
}

int bs_update_word(int mode, int lut, int border) {
    return ((border & 1) << 14) | ((mode & 0xF) << 8) | ((lut & 0xF) << 4);
}

namespace {

int command(int code, std::initializer_list<int> parameters = {}) {
    return bs_chip::instance().ioctlcommand(code, parameters);
}

int low16(uint32_t value) {
    return int(value & 0xFFFF);
}
int high16(uint32_t value) {
    return int((value >> 16) & 0xFFFF);
}

} // namespace

int bs_cmd_init_cmd_set(int a, int b, int c) {
    return command(0x00, {a, b, c});
}
int bs_cmd_init_pll_stby(int a, int b, int c) {
    return command(0x01, {a, b, c});
}
int bs_cmd_run_sys() {
    return command(0x02);
}
int bs_cmd_stby() {
    return command(0x04);
}
int bs_cmd_slp() {
    return command(0x05);
}
int bs_cmd_init_sys_run() {
    return command(0x06);
}
int bs_cmd_init_sys_stby() {
    return command(0x07);
}
int bs_cmd_init_sdram(int a, int b, int c, int d) {
    return command(0x08, {a, b, c, d});
}

int bs_cmd_init_dspe_cfg(int hsize, int vsize, int a, int b, int c) {
    const int result = command(0x09, {hsize, vsize, a, b, c});
    bs_diag.hsize = hsize;
    bs_diag.vsize = vsize;
    qCDebug(lcEink, "[%s] ... hsize=%d vsize=%d", "bs_cmd_init_dspe_cfg", hsize, vsize);
    return result;
}

int bs_cmd_init_dspe_tmg(int a, int b, int c, int d, int e) {
    return command(0x0A, {a, b, c, d, e});
}
int bs_cmd_init_rotmode(int rotation) {
    return command(0x0B, {(rotation & 3) << 8});
}
int bs_cmd_wr_reg(int reg, int value) {
    return command(0x11, {reg, value});
}
int bs_cmd_rd_sfm() {
    return command(0x12);
}
int bs_cmd_wr_sfm(int byte) {
    return command(0x13, {byte & 0xFF});
}
int bs_cmd_end_sfm() {
    return command(0x14);
}

int bs_cmd_bst_rd_sdr(uint32_t address, uint32_t count) {
    const int result =
        command(0x1C, {low16(address), high16(address), low16(count), high16(count)});
    bs_cmd_wr_reg(0x154, 0);
    return result;
}

int bs_cmd_bst_wr_sdr(uint32_t address, uint32_t count) {
    const int result =
        command(0x1D, {low16(address), high16(address), low16(count), high16(count)});
    bs_cmd_wr_reg(0x154, 0);
    return result;
}

int bs_cmd_bst_end_sdr() {
    return command(0x1E);
}

int bs_cmd_ld_img(int format) {
    const int result = command(0x20, {(format & 3) << 4});
    command(0x11, {0x154});
    return result;
}

int bs_cmd_ld_img_area(int format, int x, int y, int w, int h) {
    const int dfmt = (format & 3) << 4;
    qCDebug(lcEink, "bs_cmd_ld_img_area: dfmt %x,x=%04x,y=%04x,w=%04x,h=%04x", dfmt, x, y, w, h);
    const int result = command(0x22, {dfmt, x, y, w, h});
    bs_cmd_wr_reg(0x154, 0);
    return result;
}

int bs_cmd_ld_img_end() {
    return command(0x23);
}
int bs_cmd_wait_dspe_trg() {
    return command(0x28);
}
int bs_cmd_wait_dspe_frend() {
    return command(0x29);
}
int bs_cmd_rd_wfm_info(uint32_t address) {
    return command(0x30, {low16(address), high16(address)});
}
int bs_cmd_upd_init() {
    return command(0x32);
}

int bs_cmd_upd_full(int mode, int lut, int border) {
    return command(0x33, {bs_update_word(mode, lut, border)});
}

int bs_cmd_upd_full_area(int mode, int lut, int border, int x, int y, int w, int h) {
    return command(0x34, {bs_update_word(mode, lut, border), x, y, w, h});
}

int bs_cmd_upd_part(int mode, int lut, int border) {
    return command(0x35, {bs_update_word(mode, lut, border)});
}

int bs_cmd_upd_part_area(int mode, int lut, int border, int x, int y, int w, int h) {
    return command(0x36, {bs_update_word(mode, lut, border), x, y, w, h});
}

int bs_cmd_upd_gdrv_clr() {
    return command(0x37);
}

uint32_t bs_cmd_rd_irq() {
    qCDebug(lcEink, "\n bs_cmd_rd_irq... (TBD)...");
    return 0xDEADBEEF;
}

int bs_cmd_rd_reg(int reg) {
    int value = 0;
    bs_chip::instance().read_reg(reg, &value);
    return value & 0xFFFF;
}

int rd_reg(int reg) {
    int value = 0;
    const int result = bs_chip::instance().read_reg(reg, &value);
    if (result != 0) {
        qWarning("rd_reg: IOCTL error: %d", result);
    }
    return value & 0xFFFF;
}

int wr_reg(int reg, int value) {
    const int result = bs_chip::instance().write_reg(reg, value);
    if (result != 0) {
        qWarning("wr_reg: IOCTL error: %d", result);
    }
    return result;
}

int disp_full_area(int mode, int lut, int x, int y, int w, int h) {
    qCDebug(lcEink, "disp_full_area.-----------start");
    bs_cmd_upd_full_area(mode, lut, 0, x, y, w, h);
    qCDebug(lcEink, "disp_full_area.-----------end");
    return 0;
}

int disp_part_area(int mode, int lut, int x, int y, int w, int h) {
    qCDebug(lcEink, "disp_part_area.-----------start");
    bs_cmd_upd_part_area(mode, lut, 0, x, y, w, h);
    qCDebug(lcEink, "disp_part_area------------end");
    return 0;
}

int wait_reg_bit(int reg, int bit, int value, int timeoutMs) {
    // A controller that never answers must not hold the GUI thread for good.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (((bs_cmd_rd_reg(reg) >> bit) & 1) == (value & 1)) {
            return 0;
        }
        if (clock.elapsed() >= timeoutMs) {
            return -1;
        }
        QThread::msleep(1);
    }
}
