#include "DatabaseError.h"

namespace velaro {

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

}  // namespace velaro
