#ifndef EINKTRANSPORT_H
#define EINKTRANSPORT_H

#include <cstdint>

// The private requests of the e-paper controller on the frame-buffer
// descriptor, and the blocks they carry. On the device the kernel driver
// answers them; on a desktop the simulated controller decodes the same blocks.
namespace EinkRequest {
constexpr unsigned long Command = 0x4500;       // | command code, with a BsCommandBlock
constexpr unsigned long ReadRegister = 0x4540;  // BsRegisterBlock, value filled in
constexpr unsigned long WriteRegister = 0x4541; // BsRegisterBlock
constexpr unsigned long ReadMemory = 0x4546;    // BsMemoryBlock
constexpr unsigned long WriteMemory = 0x4547;   // BsMemoryBlock
} // namespace EinkRequest

// Up to six parameter words, 16-bit little-endian, in call order.
struct BsCommandBlock {
    uint8_t bytes[12];
};

// Register number, then its value.
struct BsRegisterBlock {
    uint32_t reg;
    uint32_t value;
};

// A block of pixel data in the caller's memory. The first word is not used
// by the driver; on the 32-bit device the block is three 32-bit words.
struct BsMemoryBlock {
    uint32_t unused;
    uint32_t count;
    void *data;
};

// The path of the controller requests: ioctls on the device, the simulated
// controller on a desktop. Results follow ioctl: 0 on success, negative on
// failure.
class EinkTransport {
public:
    virtual ~EinkTransport() = default;

    // The descriptor the screen reports for the controller.
    virtual int descriptor() const = 0;
    // Issues one request with its block.
    virtual int request(int fd, unsigned long request, void *argument) = 0;
};

#endif // EINKTRANSPORT_H
