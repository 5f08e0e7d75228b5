#include "platform/vcl/Exception.h"

#include <QFileInfo>

Exception::Exception(QString message, SourceLocation where) : Message(std::move(message)), m_where(where)
{
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    m_what = Message.toUtf8();
    return m_what.constData();
}

QString Exception::SourceFile() const
{
    return QFileInfo(QString::fromUtf8(m_where.file_name())).fileName();
}

Exception ToException(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e;
    } catch (...) {
    }
    return Exception(QString());
}
