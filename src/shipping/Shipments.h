#pragma once
// Texts the batching plant's shipping system writes into the shared tables,
// which the office's logic reads back.
#include <QString>

namespace Shipments {

// r_suju.v_state of an order shipped in full.
inline const QString OrderClosed = QStringLiteral("마감");
// cholha.o_return of a load that came back; such a load does not count
// toward its order. NULL or any other text is a normal load.
inline const QString ReturnedLoad = QStringLiteral("회차");

} // namespace Shipments
