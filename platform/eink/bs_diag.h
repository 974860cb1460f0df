#ifndef BS_DIAG_H
#define BS_DIAG_H

#include <cstdint>

// Bring-up and diagnostic routines of the display controller, kept beside
// the library for the bench; the running system calls none of them. They
// report through bs_diag (bs_chip.h) and by printing. File routines return
// -1 when a file cannot be read or written.

int load_full_screen(const char *path);
int load_area(const char *path, int x, int y);
int disp_full(int mode, int lut);
int disp_part(int mode, int lut);
int read_bmap(const char *path, int x, int y, int w, int h);
// Reads a digit from standard input; -1 at its end.
int get_button();
void bs_cmd_get_disp_sizes();
void bs_cmd_print_disp_timings();
void bs_cmd_get_wfm_info();
void bs_cmd_print_wfm_info();
int wait_wfm_info(uint32_t address);
int clear_gate_driver();
int get_reg330_bit7();
void set_reg330_bit7(int on);
// Loads w x h pixels (one byte each) whole or at (x, y).
int ld_img_data(int format, int w, int h, const uint8_t *data);
int ld_img_area_data(int format, int x, int y, int w, int h, const uint8_t *data);
int load_pgm(int format, const char *path);
int load_pgm_area(int format, int x, int y, const char *path);
int load_ptm(int format, const char *path);
int load_ptm_area(int format, int x, int y, const char *path);
int read_sdram(uint32_t address, uint32_t count, uint8_t *buffer);

#endif // BS_DIAG_H
