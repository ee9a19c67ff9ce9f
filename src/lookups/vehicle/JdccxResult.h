#pragma once

#include <QString>

// The violation record being read; one serves for all records of a reply.
struct JdccxResult
{
    QString status;
    QString wfxw;
    QString fxjg;
    QString wfdz;
    QString clbj;
    QString wfsj;
    QString kffs;
    QString fine;
    QString xzcf;
    QString cfcs;
    QString code; // the record's "xuhao"
    QString wfxx; // "没有违法信息" when the reply lists no violations
};
