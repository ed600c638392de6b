#pragma once

#include <QString>

// Creation of fixed sites ([prom_s], a site that persists across periods)
// and of quarterly sites ([prom]) from them. Every text written into a
// statement is escaped, codes included, so a name with double quotes is
// stored intact. A quarterly site copies its NV section's coefficient set
// and gets a new uuid; its fixed site gives its name, address, registration
// number, flags and place factor.
class TcCreateProm
{
public:
    // The result of creating a quarterly site: its id, or 0 with the warning
    // to show when the NV section already has a site of that fixed site.
    struct TCreated
    {
        int id = 0;
        QString warning;
    };

    // Every double quote doubled, for use inside a quoted SQL text.
    static QString SqlEsc(const QString& input);

    // The organisation has a fixed site of the kind and territory whose
    // trimmed name is the trimmed name.
    static bool PromExists(int orgId, const QString& oktmo, const QString& name, int typeNv);
    static int CreateFixedPromplace(int orgId, const QString& oktmo, double placeFactor, const QString& regNv,
                                    bool specPolygon, bool promZona, const QString& address, const QString& name,
                                    int typeNv);
    // A fixed site copied from the quarterly site (without its registration
    // number); the caller binds the site to it.
    static int CreateFixedPromplaceByDynamic(int promId);

    // The NV section has a site of the fixed site already.
    static bool InstanceExists(int nvId, int fixedId);
    // A quarterly site of the NV section made from the fixed site, unless
    // the section has one already.
    static TCreated CreatePromplace(int nvId, int fixedId);

private:
    static QString Quoted(const QString& text);
    static int LastFixedId();
};
