#include "signals/Base.h"

Base::Base() : alive_(std::make_shared<char>(0)) {}

Base::~Base() {
    // Slots still held by their subscribers outlive the signal; they must no longer reach it.
    for (const SlotPtr* list : {&head_, &toAddHead_}) {
        for (Slot* s = list->get(); s; s = s->next_.get()) {
            s->linked_ = false;
            s->signal_ = nullptr;
        }
    }
    // Unlink iteratively so a long list does not recurse through the owning next links.
    for (SlotPtr* list : {&head_, &toAddHead_}) {
        SlotPtr s = std::move(*list);
        while (s) s = std::move(s->next_);
    }
}

void Base::bind(Slot& slot) const { slot.signalAlive_ = alive_; }

void Base::append(const SlotPtr& slot) {
    bind(*slot);
    slot->linked_ = true;
    if (dispatching_) {
        if (!toAddHead_) {
            toAddHead_ = slot;
        } else {
            toAddTail_->next_ = slot;
            slot->previous_ = toAddTail_;
        }
        toAddTail_ = slot.get();
    } else {
        if (!head_) {
            head_ = slot;
        } else {
            tail_->next_ = slot;
            slot->previous_ = tail_;
        }
        tail_ = slot.get();
    }
}

void Base::remove(const SlotPtr& slot) {
    // A slot that is already out of the lists keeps its old neighbours, which may have moved on
    // since; relinking through them again would damage the list, so a second removal does nothing.
    if (!slot || !slot->linked_ || slot->signal_ != this) return;
    slot->linked_ = false;
    Slot* s = slot.get();
    if (head_.get() == s) head_ = s->next_;
    if (tail_ == s) tail_ = s->previous_;
    if (toAddHead_.get() == s) toAddHead_ = s->next_;
    if (toAddTail_ == s) toAddTail_ = s->previous_;
    if (s->previous_) s->previous_->next_ = s->next_;
    if (s->next_) s->next_->previous_ = s->previous_;
}

SlotPtr Base::get(const ListenerKey& key) const {
    if (!key.valid) return nullptr;
    for (const SlotPtr* list : {&head_, &toAddHead_}) {
        for (Slot* s = list->get(); s; s = s->next_.get()) {
            if (s->key_ == key) return s->shared_from_this();
        }
    }
    return nullptr;
}

int Base::numListeners() const {
    int n = 0;
    for (const SlotPtr* list : {&head_, &toAddHead_}) {
        for (Slot* s = list->get(); s; s = s->next_.get()) ++n;
    }
    return n;
}

void Base::end() {
    dispatching_ = false;
    if (!toAddHead_) return;
    if (!head_) {
        head_ = std::move(toAddHead_);
    } else {
        toAddHead_->previous_ = tail_;
        tail_->next_ = std::move(toAddHead_);
    }
    tail_ = toAddTail_;
    toAddHead_.reset();
    toAddTail_ = nullptr;
}

void Base::dispose(bool slots) {
    if (slots) {
        end();
        while (head_) {
            SlotPtr s = head_;
            s->dispose();
        }
    } else {
        // The slots stay as they are for whoever holds them, but are no longer in any list here.
        for (const SlotPtr* list : {&head_, &toAddHead_}) {
            for (Slot* s = list->get(); s; s = s->next_.get()) s->linked_ = false;
        }
    }
    head_.reset();
    tail_ = nullptr;
    toAddHead_.reset();
    toAddTail_ = nullptr;
}
