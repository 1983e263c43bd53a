// libpq, loaded at the first connection to a team server instead of linked: a program that is
// never asked for one does not load it, nor the twenty libraries it pulls in (TLS, Kerberos,
// LDAP), and starts in a fraction of the time.
#pragma once

#include <libpq-fe.h>

#include <string>

namespace lexivet::host {

// The libpq functions the team server calls, under libpq's own names.
struct LibPq {
  decltype(&::PQconnectdbParams) PQconnectdbParams = nullptr;
  decltype(&::PQstatus) PQstatus = nullptr;
  decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
  decltype(&::PQhost) PQhost = nullptr;
  decltype(&::PQport) PQport = nullptr;
  decltype(&::PQdb) PQdb = nullptr;
  decltype(&::PQbackendPID) PQbackendPID = nullptr;
  decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
  decltype(&::PQreset) PQreset = nullptr;
  decltype(&::PQfinish) PQfinish = nullptr;
  decltype(&::PQexec) PQexec = nullptr;
  decltype(&::PQexecParams) PQexecParams = nullptr;
  decltype(&::PQresultStatus) PQresultStatus = nullptr;
  decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
  decltype(&::PQntuples) PQntuples = nullptr;
  decltype(&::PQnfields) PQnfields = nullptr;
  decltype(&::PQgetisnull) PQgetisnull = nullptr;
  decltype(&::PQgetvalue) PQgetvalue = nullptr;
  decltype(&::PQgetlength) PQgetlength = nullptr;
  decltype(&::PQclear) PQclear = nullptr;
  decltype(&::PQconsumeInput) PQconsumeInput = nullptr;
  decltype(&::PQnotifies) PQnotifies = nullptr;
  decltype(&::PQfreemem) PQfreemem = nullptr;
  decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
  decltype(&::PQgetResult) PQgetResult = nullptr;
  decltype(&::PQisBusy) PQisBusy = nullptr;
  decltype(&::PQsocket) PQsocket = nullptr;
  decltype(&::PQflush) PQflush = nullptr;
  decltype(&::PQresetStart) PQresetStart = nullptr;
  decltype(&::PQresetPoll) PQresetPoll = nullptr;
  decltype(&::PQconninfoParse) PQconninfoParse = nullptr;
  decltype(&::PQconninfoFree) PQconninfoFree = nullptr;
  decltype(&::PQsetnonblocking) PQsetnonblocking = nullptr;
  decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;
};

// The file loaded, found as the dynamic loader finds any library; LEXIVET_LIBPQ names another.
inline constexpr const char* kLibPqFile = "libpq.so.5";
inline constexpr const char* kLibPqVariable = "LEXIVET_LIBPQ";

// libpq's functions, loaded at the first call and kept for the life of the process; nullptr
// when it cannot be loaded, and then libPqError() says why ("the team server needs libpq
// (package libpq5), which is not installed").
[[nodiscard]] const LibPq* libPq();
[[nodiscard]] const std::string& libPqError();

}  // namespace lexivet::host
