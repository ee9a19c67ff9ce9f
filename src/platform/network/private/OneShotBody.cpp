/*
 * A read-only, sequential QIODevice over one byte array. It counts how far it was read and refuses
 * to rewind, so its bytes can be read through once only.
 */
#include "platform/network/private/OneShotBody.h"

#include <cstring>
#include <utility>

OneShotBody::OneShotBody(QByteArray data, QObject *parent)
    : QIODevice(parent)
    , m_data(std::move(data))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool OneShotBody::reset()
{
    return false;
}

qint64 OneShotBody::bytesAvailable() const
{
    // The bytes of m_data not yet read, plus any that QIODevice itself still holds.
    return m_data.size() - m_read + QIODevice::bytesAvailable();
}

bool OneShotBody::atEnd() const
{
    return m_read == m_data.size() && QIODevice::bytesAvailable() == 0;
}

qint64 OneShotBody::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, qint64(m_data.size()) - m_read);
    std::memcpy(data, m_data.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}
