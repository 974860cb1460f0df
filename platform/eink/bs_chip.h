#ifndef BS_CHIP_H
#define BS_CHIP_H

#include <cstdint>
#include <initializer_list>

class EinkTransport;

// The one path to the e-paper display controller: every controller command,
// register access and image transfer of the system goes through the single
// instance. Results are the transport's (0 = success); callers go on after a
// failure, which has already been printed.
class bs_chip {
public:
    static bs_chip &instance();

    // Routes the requests to a transport (not owned). A new transport is a new
    // controller: the next set_fd runs the one-time set-up again.
    void setTransport(EinkTransport *transport);
    EinkTransport *transport() const { return m_transport; }

    int fd() const { return m_fd; }
    // Stores the descriptor; the first call after start-up (or after a new
    // transport) also sets the controller's rotation mode and clears bit 7 of
    // register 0x330. Returns the stored descriptor.
    int set_fd(int fd);

    // Sends one controller command with up to six parameter words (each cut to
    // its low 16 bits). A code above 0xFF or more than six parameters is a
    // programming error: printed, nothing sent, -1.
    int ioctlcommand(int cmdcode, std::initializer_list<int> parameters = {});
    // Sends count bytes of image data after an image-load command.
    int mem_burst_write(int count, const void *data);
    // Reads count bytes of controller memory into the buffer.
    int mem_burst_read(int count, void *buffer);
    // Reads a register; the value is stored only when the read succeeds.
    int read_reg(int reg, int *value);
    // Writes a register through the register request.
    int write_reg(int reg, int value);

private:
    bs_chip() = default;
    int issue(unsigned long request, void *argument);

    EinkTransport *m_transport = nullptr;
    int m_fd = 0;
    bool m_setUp = false;
};

// The parameter word of the update commands: waveform mode in bits 11-8,
// look-up table in bits 7-4, border update in bit 14.
int bs_update_word(int mode, int lut, int border);

// Values the diagnostic routines read back from the controller.
struct bs_diag_state {
    int hsize = 0;
    int vsize = 0;
    int fvsn = 0;
    int luts = 0;
    int mc = 0;
    int trc = 0;
    int eb = 0;
    int sb = 0;
    int wmta = 0;
    uint32_t lutConflictMask = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};
extern bs_diag_state bs_diag;

// One wrapper a controller command.
int bs_cmd_init_cmd_set(int a, int b, int c);
int bs_cmd_init_pll_stby(int a, int b, int c);
int bs_cmd_run_sys();
int bs_cmd_stby();
int bs_cmd_slp();
int bs_cmd_init_sys_run();
int bs_cmd_init_sys_stby();
int bs_cmd_init_sdram(int a, int b, int c, int d);
int bs_cmd_init_dspe_cfg(int hsize, int vsize, int a, int b, int c);
int bs_cmd_init_dspe_tmg(int a, int b, int c, int d, int e);
int bs_cmd_init_rotmode(int rotation);
int bs_cmd_wr_reg(int reg, int value);
int bs_cmd_rd_sfm();
int bs_cmd_wr_sfm(int byte);
int bs_cmd_end_sfm();
int bs_cmd_bst_rd_sdr(uint32_t address, uint32_t count);
int bs_cmd_bst_wr_sdr(uint32_t address, uint32_t count);
int bs_cmd_bst_end_sdr();
int bs_cmd_ld_img(int format);
int bs_cmd_ld_img_area(int format, int x, int y, int w, int h);
int bs_cmd_ld_img_end();
int bs_cmd_wait_dspe_trg();
int bs_cmd_wait_dspe_frend();
int bs_cmd_rd_wfm_info(uint32_t address);
int bs_cmd_upd_init();
int bs_cmd_upd_full(int mode, int lut, int border);
int bs_cmd_upd_full_area(int mode, int lut, int border, int x, int y, int w, int h);
int bs_cmd_upd_part(int mode, int lut, int border);
int bs_cmd_upd_part_area(int mode, int lut, int border, int x, int y, int w, int h);
int bs_cmd_upd_gdrv_clr();
// Not wired to the controller's interrupt status yet.
uint32_t bs_cmd_rd_irq();

// A 16-bit register read; after a failed read the value means nothing.
int bs_cmd_rd_reg(int reg);
// Register access through the register requests, printing failures.
int rd_reg(int reg);
int wr_reg(int reg, int value);

// Reads the register until the bit equals value & 1; 0 when it does, -1
// when it still differs after timeoutMs milliseconds.
int wait_reg_bit(int reg, int bit, int value, int timeoutMs = 5000);

// The two updates the screen refresh starts, with border update off.
int disp_full_area(int mode, int lut, int x, int y, int w, int h);
int disp_part_area(int mode, int lut, int x, int y, int w, int h);

#endif // BS_CHIP_H
