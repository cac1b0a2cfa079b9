#pragma once
// A disk with room for only the first `room` bytes of any file: the log's
// file system when a test needs its writes to fall short.
#include "platform/logwriter.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <memory>
#include <string>

namespace print_tests {

class FullDisk : public platform::LogFileSystem {
  public:
    // What reaches the disk is kept in `kept`.
    FullDisk(qint64 room, QByteArray* kept) : room_(room), kept_(kept) {}
    std::unique_ptr<QIODevice> Create(const std::string&) override {
        auto device = std::make_unique<Device>(room_, kept_);
        device->open(QIODevice::WriteOnly);
        return device;
    }

  private:
    class Device : public QIODevice {
      public:
        Device(qint64 room, QByteArray* kept) : room_(room), kept_(kept) { kept_->clear(); }

      protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 size) override {
            const qint64 taken = std::min(size, room_ - kept_->size());
            if (taken <= 0)
                return -1;
            kept_->append(data, taken);
            return taken;
        }

      private:
        qint64 room_;
        QByteArray* kept_;
    };
    qint64 room_;
    QByteArray* kept_;
};

} // namespace print_tests
