/*
 * Spells the media types and header names once, as inline constants shared by every file that
 * includes them. The three image types are the ones that HttpRequest.h names beside its drawing,
 * JPEG and PNG upload codes.
 */
#pragma once
// Media types and header names of the Orrery REST API.
namespace KySdk {

inline constexpr const char* ResourceMediaType = "application/vnd.tarno.resource+json";
inline constexpr const char* PatchMediaType = "application/vnd.tarno.patch+json";
inline constexpr const char* DrawingMediaType = "image/x-dwg";
inline constexpr const char* JpegMediaType = "image/jpeg";
inline constexpr const char* PngMediaType = "image/png";

inline constexpr const char* CookieHeader = "Cookie";
inline constexpr const char* AcceptHeader = "Accept";
inline constexpr const char* ContentTypeHeader = "Content-Type";
inline constexpr const char* UserHeader = "X-Orrery-User";
inline constexpr const char* PasswordHeader = "X-Orrery-Password";

}  // namespace KySdk
