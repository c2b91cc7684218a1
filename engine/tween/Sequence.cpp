/*
 * Places tweens, gaps and callbacks on a sequence's timeline. Each call locks the sequence core,
 * works out a time and hands the entry over; a dead sequence or a dead tween makes it a no-op that
 * still chains.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/detail/SequenceCore.h"

namespace eng {

Sequence::Sequence(const std::shared_ptr<detail::SequenceCore>& c) : Tween(c) {}

// The static cast relies on the constructor accepting nothing but a SequenceCore; a null core
// stays null.
std::shared_ptr<detail::SequenceCore> Sequence::SeqCore() const {
    return std::static_pointer_cast<detail::SequenceCore>(Core());
}

Sequence& Sequence::Append(const Tween& t) {
    // The end is read before the entry goes in, so a tween appended to a 2 s timeline is placed at
    // 2.
    if (auto s = SeqCore())
        if (auto c = t.Core()) s->Add(c, s->Duration());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (auto s = SeqCore())
        if (auto c = t.Core()) s->Add(c, s->LastTweenStart());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& t) {
    if (auto s = SeqCore())
        if (auto c = t.Core()) s->Add(c, time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = SeqCore()) s->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback f) {
    if (auto s = SeqCore()) s->AddCallback(s->Duration(), std::move(f));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback f) {
    if (auto s = SeqCore()) s->AddCallback(time, std::move(f));
    return *this;
}

}  // namespace eng
