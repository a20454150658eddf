// Owning wrappers of the host's DRAWBOT drawing objects (path, pen, brush, font).
// Each holds one reference made through the Supplier suite and releases it on
// destruction; any DRAWBOT error while making, retaining or releasing throws.
#pragma once

#include <exception>

#include "drawbot_suites.h"

class DRAWBOT_Exception : public std::exception {
public:
    explicit DRAWBOT_Exception(DRAWBOT_Err error) : error(error) {}
    DRAWBOT_Err error;
};

inline void checkDrawbot(DRAWBOT_Err err) {
    if (err) throw DRAWBOT_Exception(err);
}

template <typename Ref>
class SharedRefImpl {
public:
    virtual ~SharedRefImpl() {
        try {
            ReleaseObject();
        } catch (const DRAWBOT_Exception&) {
            // The host refused the release; a destructor cannot report it.
        }
    }

    SharedRefImpl(const SharedRefImpl&) = delete;
    SharedRefImpl& operator=(const SharedRefImpl&) = delete;

    Ref Get() const { return ref_; }

    void RetainObject() {
        if (ref_) checkDrawbot(supplier_->RetainObject(ref_));
    }

    void ReleaseObject() {
        if (!ref_) return;
        checkDrawbot(supplier_->ReleaseObject(ref_));
        ref_ = nullptr;
    }

protected:
    explicit SharedRefImpl(const DRAWBOT_SupplierSuite1* supplier) : supplier_(supplier) {}

    // Holds a freshly made reference. It is held before the previous one is
    // released, so a failing release leaves nothing unowned.
    void adopt(Ref fresh) {
        const Ref previous = ref_;
        ref_ = fresh;
        if (previous && previous != fresh) checkDrawbot(supplier_->ReleaseObject(previous));
    }

    const DRAWBOT_SupplierSuite1* supplier() const { return supplier_; }

private:
    Ref ref_ = nullptr;
    const DRAWBOT_SupplierSuite1* supplier_;
};

class DRAWBOT_PathP : public SharedRefImpl<DRAWBOT_PathRef> {
public:
    DRAWBOT_PathP(const DRAWBOT_SupplierSuite1* supplier, DRAWBOT_SupplierRef supplier_ref)
        : SharedRefImpl(supplier) {
        DRAWBOT_PathRef path = nullptr;
        checkDrawbot(supplier->NewPath(supplier_ref, &path));
        adopt(path);
    }
};

class DRAWBOT_PenP : public SharedRefImpl<DRAWBOT_PenRef> {
public:
    DRAWBOT_PenP(const DRAWBOT_SupplierSuite1* supplier, DRAWBOT_SupplierRef supplier_ref,
                 const DRAWBOT_ColorRGBA* color, float width)
        : SharedRefImpl(supplier) {
        DRAWBOT_PenRef pen = nullptr;
        checkDrawbot(supplier->NewPen(supplier_ref, color, width, &pen));
        adopt(pen);
    }
};

class DRAWBOT_BrushP : public SharedRefImpl<DRAWBOT_BrushRef> {
public:
    DRAWBOT_BrushP(const DRAWBOT_SupplierSuite1* supplier, DRAWBOT_SupplierRef supplier_ref,
                   const DRAWBOT_ColorRGBA* color)
        : SharedRefImpl(supplier) {
        New(supplier, supplier_ref, color);
    }

    void New(const DRAWBOT_SupplierSuite1* supplier, DRAWBOT_SupplierRef supplier_ref, const DRAWBOT_ColorRGBA* color) {
        DRAWBOT_BrushRef brush = nullptr;
        checkDrawbot(supplier->NewBrush(supplier_ref, color, &brush));
        adopt(brush);
    }
};

class DRAWBOT_FontP : public SharedRefImpl<DRAWBOT_FontRef> {
public:
    DRAWBOT_FontP(const DRAWBOT_SupplierSuite1* supplier, DRAWBOT_SupplierRef supplier_ref, float size)
        : SharedRefImpl(supplier) {
        New(supplier, supplier_ref, size);
    }

    void New(const DRAWBOT_SupplierSuite1* supplier, DRAWBOT_SupplierRef supplier_ref, float size) {
        DRAWBOT_FontRef font = nullptr;
        checkDrawbot(supplier->NewDefaultFont(supplier_ref, size, &font));
        adopt(font);
    }
};
