#include "bs_diag.h"

#include "EinkLog.h"
#include "ImageTokenReader.h"
#include "bs_chip.h"
#include "pgm_image.h"
#include "ptm.h"

#include <cstdio>
#include <vector>

int load_full_screen(const char *path) {
    qCDebug(lcEink, "loading %s full screen", path);
    bs_cmd_wait_dspe_trg();
    return load_pgm(3, path);
}

int load_area(const char *path, int x, int y) {
    qCDebug(lcEink, "loading %s @ x:%d  y:%d", path, x, y);
    bs_cmd_wait_dspe_trg();
    return load_pgm_area(3, x, y, path);
}

int disp_full(int mode, int lut) {
    bs_diag.lutConflictMask &= ~(1u << (lut & 0x1F));
    bs_cmd_wait_dspe_trg();
    bs_cmd_wait_dspe_frend();
    bs_cmd_upd_full(mode, lut, 0);
    return 0;
}

int disp_part(int mode, int lut) {
    const uint32_t bit = 1u << (lut & 0x1F);
    bs_diag.lutConflictMask &= ~bit;
    bs_cmd_wait_dspe_trg();
    if (uint32_t(bs_cmd_rd_reg(0x336)) & bit) {
        bs_diag.lutConflictMask |= bit;
        qCDebug(lcEink, "lut conflict: 0x%x", bs_diag.lutConflictMask);
    }
    bs_cmd_upd_part(mode, lut, 0);
    return 0;
}

int read_bmap(const char *path, int x, int y, int w, int h) {
    bs_cmd_rd_reg(0x306);
    bs_cmd_rd_reg(0x300);
    bs_cmd_rd_reg(0x310);
    bs_cmd_rd_reg(0);
    qCDebug(lcEink, "Reading out bmap at x:%d  y:%d  w:%d  h:%d  to file %s", x, y, w, h, path);
    if (w < 1 || h < 1 || w > ImageTokenReader::MaxSide || h > ImageTokenReader::MaxSide) {
        qWarning("Couldn't allocate memory");
        return -1;
    }
    // The rows are not read back from the controller: the file holds the
    // area's size with blank rows.
    std::vector<unsigned char> row(size_t(w), 0);
    qCDebug(lcEink, "Opening output bitmap");
    FILE *file = std::fopen(path, "wb");
    if (file == nullptr) {
        qWarning("I can't open %s", path);
        return -1;
    }
    std::fprintf(file, "P5\n%d\n%d\n255\n", w, h);
    bool ok = true;
    for (int i = 0; i < h && ok; ++i) {
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    ok = std::fclose(file) == 0 && ok;
    return ok ? 0 : -1;
}

int get_button() {
    qCDebug(lcEink, "get_button: input 1,2,4 or 8");
    int c;
    do {
        c = std::getchar();
        if (c == EOF) {
            return -1;
        }
        qCDebug(lcEink, "c=%x", c);
    } while (c == '\n');
    return c - 0x30;
}

void bs_cmd_get_disp_sizes() {
    bs_diag.hsize = bs_cmd_rd_reg(0x306);
    bs_diag.vsize = bs_cmd_rd_reg(0x300);
    qCDebug(lcEink, "[%s] ... hsize=%d vsize=%d", "bs_cmd_get_disp_sizes", bs_diag.hsize,
            bs_diag.vsize);
}

void bs_cmd_print_disp_timings() {
    const int vsize = bs_cmd_rd_reg(0x300);
    const int vsync = bs_cmd_rd_reg(0x302);
    const int vblen = bs_cmd_rd_reg(0x304);
    const int hsize = bs_cmd_rd_reg(0x306);
    const int hsync = bs_cmd_rd_reg(0x308);
    const int hblen = bs_cmd_rd_reg(0x30A);
    qCDebug(lcEink, "[%s] disp_timings: vsize=%d vsync=%d vblen=%d velen=%d",
            "bs_cmd_print_disp_timings", vsize, vsync, vblen & 0xFF, (vblen >> 8) & 0xFF);
    qCDebug(lcEink, "[%s] disp_timings: hsize=%d hsync=%d hblen=%d helen=%d",
            "bs_cmd_print_disp_timings", hsize, hsync, hblen & 0xFF, (hblen >> 8) & 0xFF);
}

void bs_cmd_get_wfm_info() {
    const int a = bs_cmd_rd_reg(0x354);
    const int b = bs_cmd_rd_reg(0x356);
    const int c = bs_cmd_rd_reg(0x358);
    bs_diag.fvsn = a & 0xFF;
    bs_diag.luts = (a >> 8) & 0xFF;
    bs_diag.mc = b & 0xFF;
    bs_diag.trc = (b >> 8) & 0xFF;
    bs_diag.eb = c & 0xFF;
    bs_diag.sb = (c >> 8) & 0xFF;
    bs_diag.wmta = bs_cmd_rd_reg(0x35C) | (bs_cmd_rd_reg(0x35E) << 16);
}

void bs_cmd_print_wfm_info() {
    bs_cmd_get_wfm_info();
    qCDebug(lcEink, "[%s] wfm: fvsn=%d luts=%d mc=%d trc=%d eb=0x%02x sb=0x%02x wmta=%d",
            "bs_cmd_print_wfm_info", bs_diag.fvsn, bs_diag.luts, bs_diag.mc, bs_diag.trc,
            bs_diag.eb, bs_diag.sb, bs_diag.wmta);
}

int wait_wfm_info(uint32_t address) {
    bs_cmd_rd_wfm_info(address);
    return wait_reg_bit(0x338, 0, 0);
}

int clear_gate_driver() {
    bs_cmd_upd_gdrv_clr();
    if (wait_reg_bit(0x338, 0, 0) != 0) {
        return -1;
    }
    return wait_reg_bit(0x338, 3, 0);
}

int get_reg330_bit7() {
    return (bs_cmd_rd_reg(0x330) >> 7) & 1;
}

void set_reg330_bit7(int on) {
    const int value = bs_cmd_rd_reg(0x330);
    bs_cmd_wr_reg(0x330, (value & ~0x80) | ((on & 1) << 7));
}

int ld_img_data(int format, int w, int h, const uint8_t *data) {
    bs_cmd_ld_img(format);
    bs_chip::instance().mem_burst_write(w * h, data);
    return bs_cmd_ld_img_end();
}

int ld_img_area_data(int format, int x, int y, int w, int h, const uint8_t *data) {
    bs_cmd_ld_img_area(format, x, y, w, h);
    bs_chip::instance().mem_burst_write(w * h, data);
    return bs_cmd_ld_img_end();
}

int load_pgm(int format, const char *path) {
    pgm_image image;
    if (!image.read_file(path)) {
        return -1;
    }
    bs_diag.imageWidth = image.width();
    bs_diag.imageHeight = image.height();
    bs_cmd_init_rotmode(image.width() < image.height() ? 3 : 0);
    ld_img_data(format, image.width(), image.height(), image.data());
    return 0;
}

int load_pgm_area(int format, int x, int y, const char *path) {
    pgm_image image;
    if (!image.read_file(path)) {
        return -1;
    }
    bs_diag.imageWidth = image.width();
    bs_diag.imageHeight = image.height();
    bs_cmd_init_rotmode(image.width() < image.height() ? 3 : 0);
    ld_img_area_data(format, x, y, image.width(), image.height(), image.data());
    return 0;
}

int load_ptm(int format, const char *path) {
    ptm image;
    if (!image.read_file(path)) {
        return -1;
    }
    ld_img_data(format, image.width(), image.height(), image.data());
    return 0;
}

int load_ptm_area(int format, int x, int y, const char *path) {
    ptm image;
    if (!image.read_file(path)) {
        return -1;
    }
    bs_diag.imageWidth = image.width();
    bs_diag.imageHeight = image.height();
    ld_img_area_data(format, x, y, image.width(), image.height(), image.data());
    return 0;
}

int read_sdram(uint32_t address, uint32_t count, uint8_t *buffer) {
    bs_cmd_bst_rd_sdr(address, count);
    bs_chip::instance().mem_burst_read(int(count), buffer);
    return bs_cmd_bst_end_sdr();
}
