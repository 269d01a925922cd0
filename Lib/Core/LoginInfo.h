#pragma once
// Heap copies of connection records, and the zero-filling that every record gets
// before its memory is given back, so that no token or password stays in freed memory.
#include <memory>

#include "KyLoginInfo.h"

namespace KySdk {

// Zero-fills every byte of the record in place (a store the compiler cannot drop).
void ClearLoginInfo(KyLoginInfo& info);

// Zero-fills a heap record and frees it; a null pointer is ignored.
void FreeLoginInfo(KyLoginInfo* info);

struct LoginInfoDeleter {
    void operator()(KyLoginInfo* info) const { FreeLoginInfo(info); }
};

// An owned heap record that is zero-filled when it is freed.
using LoginInfoPtr = std::unique_ptr<KyLoginInfo, LoginInfoDeleter>;

// A new heap copy of the record (texts cut to their field sizes less one byte).
LoginInfoPtr CopyLoginInfo(const KyLoginInfo& source);

}  // namespace KySdk
