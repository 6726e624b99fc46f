/*
 * Turns a JPEG resource into a bitmap: the bytes go into a memory stream, OLE decodes that into a
 * picture object, and the class keeps the object for as long as its bitmap is needed. A failure at
 * any step leaves the bitmap null.
 */
#include "windows/jpeg_picture.h"

#include <objidl.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

namespace orvane::win {
namespace {

// OleLoadPicture reads from a stream; the resource's bytes are copied into
// one that lives only as long as the call.
IPicture* LoadFromResource(HINSTANCE instance, int resourceId) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return nullptr;
  const DWORD size = SizeofResource(instance, found);
  HGLOBAL loaded = LoadResource(instance, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr || size == 0) return nullptr;

  // A stream over global memory needs a movable block from GlobalAlloc, which the resource's own
  // memory is not.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (copy == nullptr) return nullptr;
  std::memcpy(GlobalLock(copy), bytes, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, whose release frees it; only when no stream was made must
  // it be freed here.
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return nullptr;
  }
  IPicture* picture = nullptr;
  const HRESULT loadedPicture =
      OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
  stream->Release();
  return SUCCEEDED(loadedPicture) ? picture : nullptr;
}

}  // namespace

JpegPicture::JpegPicture(HINSTANCE instance, int resourceId) : picture_(LoadFromResource(instance, resourceId)) {
  OLE_HANDLE handle = 0;
  if (picture_ != nullptr && SUCCEEDED(picture_->get_Handle(&handle))) {
    bitmap_ = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
  }
}

JpegPicture::~JpegPicture() {
  // This also destroys the bitmap, so a handle taken from Bitmap() must not be used afterwards.
  if (picture_ != nullptr) picture_->Release();
}

}  // namespace orvane::win
