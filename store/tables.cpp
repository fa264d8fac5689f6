/*
 * Declares the four permanent tables and checks whether an amount fits their numeric fields.
 * permanentTables builds its array once, on first call, in area order, so tableDef can index it by
 * area minus one. The DATOS layout starts with EMPRESA and APARTADO and then has seventy amount
 * fields, which is why amount n is field n + 2.
 */
#include "store/tables.h"

#include <cstdio>

#include "runtime/number.h"

namespace tav {

namespace {

xb::Schema companiesSchema() {
    return {
        {"NUMERO", 'N', 3, 0},   {"NOMBRE", 'C', 35, 0},   {"NIF", 'C', 10, 0},
        {"DELEG", 'C', 20, 0},   {"ADMIN", 'C', 20, 0},    {"CODIGADM", 'C', 5, 0},
        {"PERINI", 'D', 8, 0},   {"PERFIN", 'D', 8, 0},    {"PERIODO", 'C', 1, 0},
        {"JURIDICA", 'C', 1, 0}, {"CNAE", 'C', 4, 0},      {"CODIGVIA", 'C', 2, 0},
        {"NOMBRVIA", 'C', 30, 0}, {"NUMERVIA", 'C', 3, 0}, {"ESCALVIA", 'C', 2, 0},
        {"PISOVIA", 'C', 2, 0},  {"PUERTVIA", 'C', 2, 0},  {"TELEFONO", 'C', 10, 0},
        {"MUNIC", 'C', 25, 0},   {"PROVI", 'C', 20, 0},    {"CODIGPOS", 'C', 5, 0},
        {"TOMO", 'C', 6, 0},     {"FOLIO", 'C', 6, 0},     {"HOJA", 'C', 8, 0},
        {"ESTADO", 'C', 2, 0},   {"CUENTA", 'C', 2, 0},    {"MEMORIA", 'C', 2, 0},
        {"CARACTER", 'C', 2, 0},
    };
}

// Twelve positions hold 99,999,999.99 as well as -9,999,999.99 and
// -99,999,999.99: the widest values an amount may take.
xb::Schema amountsSchema() {
    xb::Schema schema = {{"EMPRESA", 'N', 3, 0}, {"APARTADO", 'C', 2, 0}};
    for (int n = 1; n <= kAmountsPerRecord; ++n) {
        char name[8];
        // Zero-padded two-digit names: n = 1 gives "D01", and n = 70 gives "D70"; eight bytes
        // leave room for the terminator.
        std::snprintf(name, sizeof name, "D%02d", n);
        schema.push_back({name, 'N', 12, 2});
    }
    return schema;
}

}  // namespace

const std::array<TableDef, 4>& permanentTables() {
    // A function-local static, so references returned by tableDef stay valid for the whole run.
    static const std::array<TableDef, 4> tables = {{
        {kAreaTexto, "SOCTEXTO.DBF", "TEXTO", "SOCTEXTO.NDX", "CLAVE", "",
         {{"CLAVE", 'C', 2, 0}, {"TEXTO", 'C', 80, 0}}},
        {kAreaEmpre, "SOCEMPRE.DBF", "EMPRE", "SOCEMPRE.NDX", "NUMERO", "SOCEMPRE.RES",
         companiesSchema()},
        {kAreaCarac, "SOCCARAC.DBF", "CARAC", "SOCCARAC.NDX", "str(EMPRESA)+APARTADO",
         "SOCCARAC.RES", {{"EMPRESA", 'N', 3, 0}, {"APARTADO", 'C', 2, 0}, {"TEXTO", 'C', 80, 0}}},
        {kAreaDatos, "SOCDATOS.DBF", "DATOS", "SOCDATOS.NDX", "str(EMPRESA)+APARTADO",
         "SOCDATOS.RES", amountsSchema()},
    }};
    return tables;
}

// Area 1 maps to element 0. kAreaFree (5) or any other value outside 1 to 4 makes array::at throw
// std::out_of_range.
const TableDef& tableDef(Area area) { return permanentTables().at(static_cast<size_t>(area) - 1); }

bool fitsAmountField(xb::Amount value) {
    const int64_t cents = value.cents();
    // Compared in cents: the upper bound 99,999,999,999 cents is 999,999,999.99, and the lower
    // bound -9,999,999,999 cents is -99,999,999.99.
    return cents >= -99'999'999'99 && cents <= 999'999'999'99;
}

}  // namespace tav
