#ifndef EINKFRAMEBUFFERTRANSPORT_H
#define EINKFRAMEBUFFERTRANSPORT_H

#include "EinkTransport.h"

#include <string>

// The device's path to the controller: its private ioctls on the opened
// frame-buffer device.
class EinkFramebufferTransport : public EinkTransport {
public:
    EinkFramebufferTransport() = default;
    ~EinkFramebufferTransport() override;
    EinkFramebufferTransport(const EinkFramebufferTransport &) = delete;
    EinkFramebufferTransport &operator=(const EinkFramebufferTransport &) = delete;

    // Opens the frame-buffer device for reading and writing; false when it
    // cannot be opened.
    bool open(const std::string &path);

    int descriptor() const override { return m_fd; }
    int request(int fd, unsigned long request, void *argument) override;

private:
    int m_fd = -1;
};

#endif // EINKFRAMEBUFFERTRANSPORT_H
