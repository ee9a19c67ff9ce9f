/*
 * Reads a question reply as accepted only when "status" is the text "1".
 */
#include "common/service/readers/AskReply.h"

#include "common/service/StatusEnvelope.h"

AskReply AskReply::read(const QByteArray &body)
{
    return AskReply{StatusEnvelope::parse(body).isTextOne()};
}
