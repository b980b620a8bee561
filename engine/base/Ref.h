#pragma once
// Intrusive reference counting. Every model, document and view object derives from Ref so
// that identity survives being held in several places; RefPtr is the owning handle.
#include <cstddef>
#include <utility>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++referenceCount_; }
    // Deletes the object when the last owner lets go.
    void release();
    int getReferenceCount() const { return referenceCount_; }

private:
    // A fresh object has no owner; the first RefPtr that takes it makes the count 1.
    int referenceCount_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : ptr_(p) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : ptr_(o.detach()) {}
    ~RefPtr() { if (ptr_) ptr_->release(); }

    RefPtr& operator=(const RefPtr& o) { reset(o.ptr_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = ptr_;
            ptr_ = o.ptr_;
            o.ptr_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    RefPtr& operator=(std::nullptr_t) { reset(); return *this; }

    // Retains the new object before releasing the old one, so re-assigning an object that
    // only this handle keeps alive is safe.
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = ptr_;
        ptr_ = p;
        if (old) old->release();
    }
    // Hands the reference to the caller without releasing it.
    T* detach() { T* p = ptr_; ptr_ = nullptr; return p; }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() == b.get(); }
template <class T, class U>
bool operator!=(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() != b.get(); }
template <class T>
bool operator==(const RefPtr<T>& a, std::nullptr_t) { return a.get() == nullptr; }
template <class T>
bool operator!=(const RefPtr<T>& a, std::nullptr_t) { return a.get() != nullptr; }
template <class T>
bool operator==(const RefPtr<T>& a, const T* b) { return a.get() == b; }
template <class T>
bool operator!=(const RefPtr<T>& a, const T* b) { return a.get() != b; }

// Makes a new object owned by the returned handle (the "create" of the engine).
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) { return RefPtr<T>(new T(std::forward<Args>(args)...)); }

// Kind test and cast in one: null when `p` is not a T.
template <class T, class U>
T* refCast(U* p) { return dynamic_cast<T*>(p); }
template <class T, class U>
T* refCast(const RefPtr<U>& p) { return dynamic_cast<T*>(p.get()); }

}  // namespace eng
