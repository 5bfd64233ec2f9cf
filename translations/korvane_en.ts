<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Application</name>
    <message>
        <source>发生意外错误。(An unexpected error occurred.)</source>
        <translation>An unexpected error occurred.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>用法 (usage): korvane [Qt 选项 (Qt options)] [--lang zh|en] [--] [设计文件 (DESIGN.korvane)]
       korvane --export-mas --shape 名称 --material 名称 [--from psr|ssr] [设计文件]
反激变压器设计计算器。(Flyback transformer design calculator.)

  -h, --help     显示此帮助并退出 (show this help and exit)
  --version      显示版本并退出 (show the version and exit)
  --lang 语言    窗口的语言：zh 中文（默认），en 英文 (the window&apos;s language: zh Chinese, the default; en English)
  --             其后的参数是文件名 (what follows is a file name)
  -platform 名称  Qt 平台插件，如 xcb、wayland (Qt&apos;s platform plugin, e.g. xcb, wayland)

MAS 导出，不需要显示 (the MAS export, without a display):
  --export-mas        把磁性元件写成 MAS JSON 到标准输出 (print the magnetic as MAS JSON)
  --shape 名称        磁芯形状，名称或别名，如 &quot;ETD 29/16/10&quot;、EE25 (core shape, name or alias)
  --material 名称     磁芯材料，如 N87 (core material)
  --from psr|ssr      取哪一页的验证，默认 ssr (the designer tab&apos;s verification; ssr if not given)
  绕组取自设计文件中该页的验证；没有文件时取该页的默认值。
  (The windings come from that tab&apos;s verification in the design file, or from its defaults without one.)

退出状态 (exit status): 0 窗口已关闭或已导出 (the window was closed, or the export written); 1 没有可用的显示或磁芯库 (no usable display, or no catalogue); 2 选项、语言、形状、材料或文件有误 (a wrong option, language, shape, material or file).
</source>
        <translation>usage: korvane [Qt options] [--lang zh|en] [--] [DESIGN.korvane]
       korvane --export-mas --shape NAME --material NAME [--from psr|ssr] [DESIGN.korvane]
Flyback transformer design calculator.

  -h, --help     show this help and exit
  --version      show the version and exit
  --lang NAME    the window&apos;s language: zh Chinese (the default), en English
  --             what follows is a file name
  -platform NAME Qt&apos;s platform plugin, e.g. xcb, wayland

The MAS export, without a display:
  --export-mas        print the magnetic as MAS JSON on standard output
  --shape NAME        the core shape, by name or alias, such as &quot;ETD 29/16/10&quot;, EE25
  --material NAME     the core material, such as N87
  --from psr|ssr      the designer tab whose verification gives the windings; ssr if not given
  The windings come from that tab&apos;s verification in the design file, or from its defaults without one.

Exit status: 0 the window was closed, or the export written; 1 no usable display, or no catalogue; 2 a wrong option, language, shape, material or file.
</translation>
    </message>
</context>
<context>
    <name>CoreTabPage</name>
    <message>
        <source>警告 (warning)</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>注 (note)</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>来源 (source): </source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>磁芯与绕组 (Core and windings)</source>
        <translation>Core and windings</translation>
    </message>
    <message>
        <source>磁芯与绕组的输入 (Core and windings inputs)</source>
        <translation>Core and windings inputs</translation>
    </message>
    <message>
        <source>设计来源 (Design from)</source>
        <translation>Design from</translation>
    </message>
    <message>
        <source>PSR 验证</source>
        <translation>PSR verification</translation>
    </message>
    <message>
        <source>从PSR验证读取 (Read from the PSR verification)</source>
        <translation>Read from the PSR verification</translation>
    </message>
    <message>
        <source>SSR 验证</source>
        <translation>SSR verification</translation>
    </message>
    <message>
        <source>从SSR验证读取 (Read from the SSR verification)</source>
        <translation>Read from the SSR verification</translation>
    </message>
    <message>
        <source>读取设计 (Read design)</source>
        <translation>Read design</translation>
    </message>
    <message>
        <source>设计来源的状态 (State of the design read)</source>
        <translation>State of the design read</translation>
    </message>
    <message>
        <source>磁芯 (Core)</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>磁芯搜索 (Core search)</source>
        <translation>Core search</translation>
    </message>
    <message>
        <source>名称或别名，如 ETD29、EE25、E 25/13/7 (name or alias)</source>
        <translation>Name or alias, such as ETD29, EE25, E 25/13/7</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Ae 下限 mm² (Ae from)</source>
        <translation>Ae from, mm²</translation>
    </message>
    <message>
        <source>Ae 下限，mm²，可空 (optional)</source>
        <translation>Smallest Ae, mm² (optional)</translation>
    </message>
    <message>
        <source>Ae 上限 mm² (Ae to)</source>
        <translation>Ae to, mm²</translation>
    </message>
    <message>
        <source>Ae 上限，mm²，可空 (optional)</source>
        <translation>Largest Ae, mm² (optional)</translation>
    </message>
    <message>
        <source>至 (to)</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Ae 范围</source>
        <translation>Ae range</translation>
    </message>
    <message>
        <source>磁芯形状 (Core shapes)</source>
        <translation>Core shapes</translation>
    </message>
    <message>
        <source>材料 (Material)</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>材料</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>材料特性 (Material figures)</source>
        <translation>Material figures</translation>
    </message>
    <message>
        <source>骨架 (Bobbin)</source>
        <translation>Bobbin</translation>
    </message>
    <message>
        <source>骨架</source>
        <translation>Bobbin</translation>
    </message>
    <message>
        <source>自定义磁芯 (Custom core)</source>
        <translation>Custom core</translation>
    </message>
    <message>
        <source>自定义 Ae mm²</source>
        <translation>Custom Ae, mm²</translation>
    </message>
    <message>
        <source>有效截面积 Ae，mm²</source>
        <translation>Effective area Ae, mm²</translation>
    </message>
    <message>
        <source>自定义 le mm</source>
        <translation>Custom le, mm</translation>
    </message>
    <message>
        <source>有效磁路长度 le，mm</source>
        <translation>Effective magnetic path length le, mm</translation>
    </message>
    <message>
        <source>自定义 Ve mm³</source>
        <translation>Custom Ve, mm³</translation>
    </message>
    <message>
        <source>有效体积 Ve，mm³</source>
        <translation>Effective volume Ve, mm³</translation>
    </message>
    <message>
        <source>自定义窗口宽 mm</source>
        <translation>Custom window width, mm</translation>
    </message>
    <message>
        <source>窗口宽（绕组厚度方向），mm</source>
        <translation>Window width (across the winding build), mm</translation>
    </message>
    <message>
        <source>自定义窗口高 mm</source>
        <translation>Custom window height, mm</translation>
    </message>
    <message>
        <source>窗口高（绕线宽度方向），mm</source>
        <translation>Window height (along the winding width), mm</translation>
    </message>
    <message>
        <source>自定义外形 W×H×D mm</source>
        <translation>Custom outline W×H×D, mm</translation>
    </message>
    <message>
        <source>绕好的磁芯外形 宽×高×深，mm，如 30x30x15 (outer size, for the temperature rise)</source>
        <translation>Outline of the wound core, width×height×depth in mm, such as 30x30x15 (for the temperature rise)</translation>
    </message>
    <message>
        <source>窗口宽 mm</source>
        <translation>Window width, mm</translation>
    </message>
    <message>
        <source>窗口高 mm</source>
        <translation>Window height, mm</translation>
    </message>
    <message>
        <source>自定义中柱直径 mm</source>
        <translation>Custom centre-leg diameter, mm</translation>
    </message>
    <message>
        <source>圆形中柱的直径，mm；骨架由窗口推出时用 (round centre column; empty: no bobbin)</source>
        <translation>Diameter of a round centre leg, mm; used when the bobbin is derived from the window (empty: no bobbin)</translation>
    </message>
    <message>
        <source>中柱直径 mm</source>
        <translation>Centre leg Ø, mm</translation>
    </message>
    <message>
        <source>外形 W×H×D</source>
        <translation>Outline W×H×D</translation>
    </message>
    <message>
        <source>绕组与条件 (Windings and conditions)</source>
        <translation>Windings and conditions</translation>
    </message>
    <message>
        <source>电流密度 A/mm² (Current density)</source>
        <translation>Current density, A/mm²</translation>
    </message>
    <message>
        <source>导线的电流密度，A/mm²，一般 4–6</source>
        <translation>Current density in the wire, A/mm², usually 4–6</translation>
    </message>
    <message>
        <source>次级三层绝缘线 (triple-insulated)</source>
        <translation>Triple-insulated secondary wire</translation>
    </message>
    <message>
        <source>挡墙胶带 mm (Margin tape)</source>
        <translation>Margin tape, mm</translation>
    </message>
    <message>
        <source>每边挡墙宽度，mm；三层绝缘线时不用</source>
        <translation>Margin tape width on each side, mm; not used with triple-insulated wire</translation>
    </message>
    <message>
        <source>母线电容 µF (Bulk capacitance)</source>
        <translation>Bulk capacitance, µF</translation>
    </message>
    <message>
        <source>母线电容，µF；空：不计算谷底电压</source>
        <translation>Bulk capacitance, µF; empty: no valley voltage computed</translation>
    </message>
    <message>
        <source>无 (none)</source>
        <translation>none</translation>
    </message>
    <message>
        <source>电网频率 Hz (Line frequency)</source>
        <translation>Line frequency, Hz</translation>
    </message>
    <message>
        <source>电网频率，Hz</source>
        <translation>Line frequency, Hz</translation>
    </message>
    <message>
        <source>环境温度 °C (Ambient)</source>
        <translation>Ambient temperature, °C</translation>
    </message>
    <message>
        <source>环境温度，°C</source>
        <translation>Ambient temperature, °C</translation>
    </message>
    <message>
        <source>绝缘等级 (Insulation class)</source>
        <translation>Insulation class</translation>
    </message>
    <message>
        <source>电流密度 A/mm²</source>
        <translation>Current density A/mm²</translation>
    </message>
    <message>
        <source>挡墙 mm</source>
        <translation>Margin tape mm</translation>
    </message>
    <message>
        <source>母线电容 µF</source>
        <translation>Bulk capacitor µF</translation>
    </message>
    <message>
        <source>电网频率 Hz</source>
        <translation>Line frequency Hz</translation>
    </message>
    <message>
        <source>环境温度 °C</source>
        <translation>Ambient °C</translation>
    </message>
    <message>
        <source>绝缘等级</source>
        <translation>Insulation class</translation>
    </message>
    <message>
        <source>计算状态 (State of the computation)</source>
        <translation>State of the computation</translation>
    </message>
    <message>
        <source>磁芯与绕组的结果 (Core and windings results)</source>
        <translation>Core and windings results</translation>
    </message>
    <message>
        <source>项目 (Item)</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>值 (Value)</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>单位 (Unit)</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>写入Ae (Write Ae)</source>
        <translation>Write Ae</translation>
    </message>
    <message>
        <source>把所选磁芯的Ae写入设计页 (Write the chosen core&apos;s Ae into the designer tab)</source>
        <translation>Write the chosen core&apos;s Ae into the designer tab</translation>
    </message>
    <message>
        <source>自定义 (custom)</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Ae 下限</source>
        <translation>Smallest Ae</translation>
    </message>
    <message>
        <source>Ae 上限</source>
        <translation>Largest Ae</translation>
    </message>
    <message>
        <source>由窗口推出 (from the window)</source>
        <translation>Derived from the window</translation>
    </message>
    <message>
        <source>设计页尚未建立 (the designer tab is not built yet)</source>
        <translation>The designer tab is not built yet</translation>
    </message>
    <message>
        <source>请先在设计页按验证的计算 (run the verification first):
</source>
        <translation>Run the verification on the designer tab first:
</translation>
    </message>
    <message>
        <source>⚠ 设计页已改动，请重新读取 (the designer tab has changed since it was read)</source>
        <translation>⚠ The designer tab has changed since it was read: read it again</translation>
    </message>
    <message>
        <source>已读取 (read): Np %1, Ns %2, Lp %3 mH</source>
        <translation>Read: Np %1, Ns %2, Lp %3 mH</translation>
    </message>
    <message>
        <source>未读取设计 (no design read)</source>
        <translation>No design read</translation>
    </message>
    <message>
        <source>: 请填写数值 (a number is needed)</source>
        <translation>: a number is needed</translation>
    </message>
    <message>
        <source>: 不是数值 (not a number): &quot;</source>
        <translation>: not a number: &quot;</translation>
    </message>
    <message>
        <source>磁芯库无法读取 (the catalogue cannot be read): </source>
        <translation>The core catalogue cannot be read: </translation>
    </message>
    <message>
        <source>电流密度</source>
        <translation>Current density</translation>
    </message>
    <message>
        <source>挡墙</source>
        <translation>Margin tape</translation>
    </message>
    <message>
        <source>母线电容</source>
        <translation>Bulk capacitance</translation>
    </message>
    <message>
        <source>电网频率</source>
        <translation>Line frequency</translation>
    </message>
    <message>
        <source>环境温度</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>窗口宽</source>
        <translation>Window width</translation>
    </message>
    <message>
        <source>窗口高</source>
        <translation>Window height</translation>
    </message>
    <message>
        <source>中柱直径</source>
        <translation>Centre-leg diameter</translation>
    </message>
    <message>
        <source>外形: 不是数值 (not a number): &quot;</source>
        <translation>Outline: not a number: &quot;</translation>
    </message>
    <message>
        <source>外形: 写成 宽x高x深，mm (write it as WxHxD in mm)</source>
        <translation>Outline: write it as WxHxD in mm</translation>
    </message>
    <message>
        <source>输入有误，见红框处 (an input is wrong: see the red frame)</source>
        <translation>An input is wrong: see the red frame</translation>
    </message>
    <message>
        <source>请选择磁芯 (choose a core)</source>
        <translation>Choose a core</translation>
    </message>
    <message>
        <source>请读取设计 (read the design first)</source>
        <translation>Read the design first</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>建议 (suggested)</source>
        <translation>Suggested</translation>
    </message>
    <message>
        <source>线材与匝数 (Wires and turns)</source>
        <translation>Wires and turns</translation>
    </message>
    <message>
        <source>本页初级匝数 (This tab&apos;s primary turns)</source>
        <translation>This tab&apos;s primary turns</translation>
    </message>
    <message>
        <source>本页用的初级匝数；空：设计页的匝数。次级和反馈按匝比跟随，气隙按电感跟随 (empty: the designer&apos;s turns; the others follow the ratio, the gap the inductance)</source>
        <translation>The primary turns this tab uses; empty: the designer&apos;s turns. The secondary and auxiliary follow the turns ratio, the gap the inductance</translation>
    </message>
    <message>
        <source>设计页的 (the designer&apos;s)</source>
        <translation>the designer&apos;s</translation>
    </message>
    <message>
        <source>初级匝数 Np</source>
        <translation>Primary turns Np</translation>
    </message>
    <message>
        <source>并绕根数，1–100；选定线材时用 (wires side by side, for a chosen wire)</source>
        <translation>Wires side by side, 1–100, for a chosen wire</translation>
    </message>
    <message>
        <source>并绕 (in parallel)</source>
        <translation>In parallel</translation>
    </message>
    <message>
        <source>导出MAS (Export MAS)</source>
        <translation>Export MAS</translation>
    </message>
    <message>
        <source>把磁性元件导出为MAS文件 (Export the magnetic as a MAS document)</source>
        <translation>Export the magnetic as a MAS document</translation>
    </message>
    <message>
        <source>点击图取该匝数为本页初级匝数；Enter 取光标处 (click, or Enter at the cursor, to take those turns into this tab)</source>
        <translation>Click, or press Enter at the cursor, to take those turns into this tab</translation>
    </message>
    <message>
        <source>损耗与匝数图的说明 (About the loss against turns plot)</source>
        <translation>About the loss against turns plot</translation>
    </message>
    <message>
        <source>初级匝数</source>
        <translation>Primary turns</translation>
    </message>
    <message>
        <source>损耗与匝数图在损耗算出后显示 (the plot follows the losses)</source>
        <translation>The plot follows once the losses are computed</translation>
    </message>
    <message>
        <source>损耗与初级匝数 (Loss against primary turns)</source>
        <translation>Loss against primary turns</translation>
    </message>
    <message>
        <source>损耗与初级匝数 (loss against primary turns), %1 %2</source>
        <translation>Loss against primary turns, %1 %2</translation>
    </message>
    <message>
        <source>最低损耗 (least loss) Np = %1: %2 W%3</source>
        <translation>Least loss Np = %1: %2 W%3</translation>
    </message>
    <message>
        <source>，但饱和 (but it saturates)</source>
        <translation>, but it saturates</translation>
    </message>
    <message>
        <source>，但需负气隙 (but it needs a negative gap)</source>
        <translation>, but it needs a negative gap</translation>
    </message>
    <message>
        <source>不饱和时最低 (least without saturating) Np = %1: %2 W</source>
        <translation>Least without saturating Np = %1: %2 W</translation>
    </message>
    <message>
        <source>少于 %1 匝在限流点饱和 (fewer turns saturate at the current limit)</source>
        <translation>Fewer than %1 turns saturate at the current limit</translation>
    </message>
    <message>
        <source>图示 Np %1–%2，损耗在最低的 %3 倍内；扫描 %4–%5 (shown where the loss is within %3 × the least; swept %4–%5)</source>
        <translation>Shown: Np %1–%2, where the loss is within %3 × the least; swept %4–%5</translation>
    </message>
    <message>
        <source>点击图取该匝数为本页初级匝数 (click to take those turns into this tab)</source>
        <translation>Click to take those turns into this tab</translation>
    </message>
    <message>
        <source>；</source>
        <translation>. </translation>
    </message>
    <message>
        <source>已导出 (exported): </source>
        <translation>Exported: </translation>
    </message>
    <message>
        <source>请先读取设计 (read the design first)</source>
        <translation>Read the design first</translation>
    </message>
    <message>
        <source>没有可导出的 (nothing to export)</source>
        <translation>Nothing to export</translation>
    </message>
    <message>
        <source>无法写入 (cannot write) %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>勾选时，所读设计页的磁通密度警告用此材料 100 °C 的饱和磁通密度，不用标题的限值
(When ticked, the flux warnings of the designer tab read from use this material&apos;s saturation at 100 °C in place of the captions&apos; limits.)</source>
        <translation>When ticked, the flux warnings of the designer tab read from use this material&apos;s saturation at 100 °C in place of the captions&apos; limits.</translation>
    </message>
    <message>
        <source>设计页用此Bsat (use this Bsat)</source>
        <translation>Designer uses this Bsat</translation>
    </message>
    <message>
        <source>设计页的磁通警告用此材料的 Bsat (The designer tab&apos;s flux warnings use this material&apos;s Bsat)</source>
        <translation>The designer tab&apos;s flux warnings use this material&apos;s Bsat</translation>
    </message>
    <message>
        <source>初级线材</source>
        <translation>Primary wire</translation>
    </message>
    <message>
        <source>初级线材 (primary wire)</source>
        <translation>Primary wire</translation>
    </message>
    <message>
        <source>初级绕组的线材；建议：按电流密度和集肤深度选 (suggested: from the current density and the skin depth)</source>
        <translation>The primary winding&apos;s wire; suggested: from the current density and the skin depth</translation>
    </message>
    <message>
        <source>初级并绕根数 (primary wires in parallel)</source>
        <translation>Primary wires in parallel</translation>
    </message>
    <message>
        <source>初级并绕根数</source>
        <translation>Primary wires in parallel</translation>
    </message>
    <message>
        <source>初级并绕根数: 须为1到100的整数 (a whole number from 1 to 100)</source>
        <translation>Primary wires in parallel: a whole number from 1 to 100</translation>
    </message>
    <message>
        <source>次级线材</source>
        <translation>Secondary wire</translation>
    </message>
    <message>
        <source>次级线材 (secondary wire)</source>
        <translation>Secondary wire</translation>
    </message>
    <message>
        <source>次级绕组的线材；建议：按电流密度和集肤深度选 (suggested: from the current density and the skin depth)</source>
        <translation>The secondary winding&apos;s wire; suggested: from the current density and the skin depth</translation>
    </message>
    <message>
        <source>次级并绕根数 (secondary wires in parallel)</source>
        <translation>Secondary wires in parallel</translation>
    </message>
    <message>
        <source>次级并绕根数</source>
        <translation>Secondary wires in parallel</translation>
    </message>
    <message>
        <source>次级并绕根数: 须为1到100的整数 (a whole number from 1 to 100)</source>
        <translation>Secondary wires in parallel: a whole number from 1 to 100</translation>
    </message>
    <message>
        <source>反馈线材</source>
        <translation>Auxiliary wire</translation>
    </message>
    <message>
        <source>反馈线材 (auxiliary wire)</source>
        <translation>Auxiliary wire</translation>
    </message>
    <message>
        <source>反馈绕组的线材；建议：按电流密度和集肤深度选 (suggested: from the current density and the skin depth)</source>
        <translation>The auxiliary winding&apos;s wire; suggested: from the current density and the skin depth</translation>
    </message>
    <message>
        <source>反馈并绕根数 (auxiliary wires in parallel)</source>
        <translation>Auxiliary wires in parallel</translation>
    </message>
    <message>
        <source>反馈并绕根数</source>
        <translation>Auxiliary wires in parallel</translation>
    </message>
    <message>
        <source>反馈并绕根数: 须为1到100的整数 (a whole number from 1 to 100)</source>
        <translation>Auxiliary wires in parallel: a whole number from 1 to 100</translation>
    </message>
    <message>
        <source>: 数值太大 (too large): &quot;</source>
        <translation>: too large: &quot;</translation>
    </message>
    <message>
        <source>清除搜索 (Clear the search)</source>
        <translation>Clear the search</translation>
    </message>
</context>
<context>
    <name>Design</name>
    <message>
        <source>Korvane变压器设计 V%1.%2</source>
        <translation>Korvane Transformer Design V%1.%2</translation>
    </message>
    <message>
        <source>文件是空的，不是设计文件。(The file is empty; it is not a design.)</source>
        <translation>The file is empty; it is not a design.</translation>
    </message>
    <message>
        <source>文件大于 %1 MiB，不是设计文件。(The file is larger than %1 MiB; it is not a design.)</source>
        <translation>The file is larger than %1 MiB; it is not a design.</translation>
    </message>
    <message>
        <source>文件不是有效的 JSON：第 %1 字节处%2。(The file is not valid JSON: %3 at byte %1.)</source>
        <translation>The file is not valid JSON: %2 at byte %1.</translation>
    </message>
    <message>
        <source>文件不是 Korvane 设计文件。(The file is not a Korvane design.)</source>
        <translation>The file is not a Korvane design.</translation>
    </message>
    <message>
        <source>文件的格式版本无效。(The file&apos;s format version is not valid.)</source>
        <translation>The file&apos;s format version is not valid.</translation>
    </message>
    <message>
        <source>文件的格式版本 %1 比本程序能读的版本 %2 新，请用较新的程序打开。(The file&apos;s format version %1 is newer than version %2, which this program reads; open it with a newer program.)</source>
        <translation>The file&apos;s format version %1 is newer than version %2, which this program reads; open it with a newer program.</translation>
    </message>
    <message>
        <source>文件中的小数点不是一个字符。(The file&apos;s decimal separator is not one character.)</source>
        <translation>The file&apos;s decimal separator is not one character.</translation>
    </message>
    <message>
        <source>文件中的“%1”不是文本。(The file&apos;s &quot;%1&quot; is not a text.)</source>
        <translation>The file&apos;s &quot;%1&quot; is not a text.</translation>
    </message>
    <message>
        <source>文件中有本程序不认识的条目“%1”。(The file holds an entry &quot;%1&quot; that this program does not know.)</source>
        <translation>The file holds an entry &quot;%1&quot; that this program does not know.</translation>
    </message>
    <message>
        <source>文件中的“%1”不是字段表。(The file&apos;s &quot;%1&quot; is not a table of fields.)</source>
        <translation>The file&apos;s &quot;%1&quot; is not a table of fields.</translation>
    </message>
    <message>
        <source>“%1”中没有名为“%2”的字段。(The panel &quot;%1&quot; has no field &quot;%2&quot;.)</source>
        <translation>The panel &quot;%1&quot; has no field &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>“%1”中字段“%2”的内容不是文本。(The field &quot;%2&quot; of &quot;%1&quot; does not hold a text.)</source>
        <translation>The field &quot;%2&quot; of &quot;%1&quot; does not hold a text.</translation>
    </message>
    <message>
        <source>“%1”中字段“%2”的文本含有换行符、控制字符或残缺的字符。(The field &quot;%2&quot; of &quot;%1&quot; holds a line break, a control character or a broken character.)</source>
        <translation>The field &quot;%2&quot; of &quot;%1&quot; holds a line break, a control character or a broken character.</translation>
    </message>
    <message>
        <source>设计文件将有 %1 字节，超过 %2 MiB 的上限；最长的文本是“%3”（%4 个字符）。(The design file would hold %1 bytes, more than its limit of %2 MiB; the longest text is &quot;%3&quot;, %4 characters.)</source>
        <translation>The design file would hold %1 bytes, more than its limit of %2 MiB; the longest text is &quot;%3&quot;, %4 characters.</translation>
    </message>
    <message>
        <source>文件中的“state”不是记录表。(The file&apos;s &quot;state&quot; is not a table of records.)</source>
        <translation>The file&apos;s &quot;state&quot; is not a table of records.</translation>
    </message>
    <message>
        <source>文件的“state”中有本程序不认识的条目“%1”。(The file&apos;s &quot;state&quot; holds an entry &quot;%1&quot; that this program does not know.)</source>
        <translation>The file&apos;s &quot;state&quot; holds an entry &quot;%1&quot; that this program does not know.</translation>
    </message>
    <message>
        <source>文件的“state”中“%1.%2”的记录不是本程序能读的。(The file&apos;s &quot;state&quot; of &quot;%1.%2&quot; is not a record this program reads.)</source>
        <translation>The file&apos;s &quot;state&quot; of &quot;%1.%2&quot; is not a record this program reads.</translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <source>Korvane 设计 (*.korvane)</source>
        <translation>Korvane design (*.korvane)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开设计文件 (Open a design file)</source>
        <translation>Open a design file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存设计 (Save the design)</source>
        <translation>Save the design</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>把设计存为新文件 (Save the design as a new file)</source>
        <translation>Save the design as a new file</translation>
    </message>
    <message>
        <source>导出PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>把设计报告导出为PDF (Export the design report as a PDF)</source>
        <translation>Export the design report as a PDF</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印设计报告 (Print the design report)</source>
        <translation>Print the design report</translation>
    </message>
    <message>
        <source>复制全部	Ctrl+Shift+C</source>
        <translation>Copy all	Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>复制全部：当前页所有字段作为表格 (copy panel: every field of this tab as a table)</source>
        <translation>Copy all: every field of this tab as a table</translation>
    </message>
    <message>
        <source>全部%1页 (All %2 tabs)</source>
        <translation>All %2 tabs</translation>
    </message>
    <message>
        <source>全部%1页 (All %1 tabs)</source>
        <translation>All %1 tabs</translation>
    </message>
    <message>
        <source>文件菜单 (File menu)</source>
        <translation>File menu</translation>
    </message>
    <message>
        <source>语言 (Language)</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>无法打开“%1”：%2
(Cannot open &quot;%1&quot;: %3.)</source>
        <translation>Cannot open &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>无法读取“%1”：%2
设计未改变。(Cannot read &quot;%1&quot;: %3. The design is unchanged.)</source>
        <translation>Cannot read &quot;%1&quot;: %2. The design is unchanged.</translation>
    </message>
    <message>
        <source>无法打开“%1”：%2
设计未改变。(The design is unchanged.)</source>
        <translation>Cannot open &quot;%1&quot;: %2
The design is unchanged.</translation>
    </message>
    <message>
        <source>“%1”中没有这些页的文本，它们已恢复为初始文本：%2
(&quot;%1&quot; holds nothing of these tabs; they are set to their initial texts: %2.)</source>
        <translation>&quot;%1&quot; holds nothing of these tabs; they are set to their initial texts: %2.</translation>
    </message>
    <message>
        <source>“%1”中缺少 %2 个字段，它们保留了原来的文本：
%3
(%2 fields are missing from &quot;%1&quot;; they keep their texts.)</source>
        <translation>%2 fields are missing from &quot;%1&quot;; they keep their texts:
%3</translation>
    </message>
    <message>
        <source>无法保存“%1”：%2
原有的文件没有改变。(Cannot save &quot;%1&quot;. The old file is unchanged.)</source>
        <translation>Cannot save &quot;%1&quot;: %2
The old file is unchanged.</translation>
    </message>
    <message>
        <source>无法保存“%1”：%2
原有的文件没有改变。
(Cannot save &quot;%1&quot;: %3. The old file is unchanged.)</source>
        <translation>Cannot save &quot;%1&quot;: %2. The old file is unchanged.</translation>
    </message>
    <message>
        <source>设计“%1”已修改，是否保存？
(The design &quot;%1&quot; has changed. Save it?)</source>
        <translation>The design &quot;%1&quot; has changed. Save it?</translation>
    </message>
    <message>
        <source>新设计中输入的文本没有保存，打开另一个设计会替换它们。是否保存？
(The texts typed in the new design are not saved; opening another design replaces them. Save them?)</source>
        <translation>The texts typed in the new design are not saved; opening another design replaces them. Save them?</translation>
    </message>
    <message>
        <source>打开设计 (Open a design)</source>
        <translation>Open a design</translation>
    </message>
    <message>
        <source>另存为 (Save as)</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>报告包括哪些页？(Which tabs does the report cover?)</source>
        <translation>Which tabs does the report cover?</translation>
    </message>
    <message>
        <source>当前页 (Current tab)</source>
        <translation>Current tab</translation>
    </message>
    <message>
        <source>无法写入“%1”：%2
(Cannot write &quot;%1&quot;: %2)</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>导出PDF (Export PDF)</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>窗口的语言：中文或英文 (the window&apos;s language: Chinese or English)</source>
        <translation>The window&apos;s language: Chinese or English</translation>
    </message>
    <message>
        <source>无法保存“%1”：文件是只读的。
原有的文件没有改变。
(Cannot save &quot;%1&quot;: the file is read-only. The old file is unchanged.)</source>
        <translation>Cannot save &quot;%1&quot;: the file is read-only.
The old file is unchanged.</translation>
    </message>
    <message>
        <source>“%1”在本程序打开或保存之后，已被其他程序修改或替换。保存会覆盖其中的内容。
(&quot;%1&quot; was changed or replaced by another program since this program opened or saved it. Saving over it destroys what it holds now.)</source>
        <translation>&quot;%1&quot; was changed or replaced by another program since this program opened or saved it.
Saving over it destroys what it holds now.</translation>
    </message>
    <message>
        <source>“%1”不是 Korvane 设计文件，可能属于其他程序。保存会覆盖其中的内容。
(&quot;%1&quot; is not a Korvane design; it may belong to another program. Saving over it destroys what it holds.)</source>
        <translation>&quot;%1&quot; is not a Korvane design; it may belong to another program.
Saving over it destroys what it holds.</translation>
    </message>
    <message>
        <source>覆盖 (Overwrite)</source>
        <translation>Overwrite</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>输入参数 (Inputs)</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>名称 (Quantity)</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>符号 (Symbol)</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>数值 (Value)</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位 (Unit)</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>计算结果 (Results)</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>设计报告 (Design report)</source>
        <translation>Design report</translation>
    </message>
    <message>
        <source>程序版本 (Program version): %1</source>
        <translation>Program version: %1</translation>
    </message>
    <message>
        <source>日期 (Date): %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>设计文件 (Design): %1</source>
        <translation>Design file: %1</translation>
    </message>
    <message>
        <source>无法加载打印支持：%1
(Cannot load print support: %1)</source>
        <translation>Cannot load print support: %1</translation>
    </message>
    <message>
        <source>未计算 (not computed)</source>
        <translation>not computed</translation>
    </message>
    <message>
        <source>读自设计文件，未重新计算 (read from the design file, not computed since)</source>
        <translation>read from the design file, not computed since</translation>
    </message>
</context>
<context>
    <name>TformMain</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开、保存、导出PDF、打印 (Open, save, export PDF, print)  Alt+F, F10</source>
        <translation>Open, save, export PDF, print  Alt+F, F10</translation>
    </message>
    <message>
        <source>文件菜单 (File menu)</source>
        <translation>File menu</translation>
    </message>
</context>
<context>
    <name>WaveformPage</name>
    <message>
        <source>漏感 (leakage inductance, measured) L_lk</source>
        <translation>Leakage inductance, measured, L_lk</translation>
    </message>
    <message>
        <source>漏感估计 (leakage, an estimate) as a share of Lp</source>
        <translation>Leakage estimate as a share of Lp</translation>
    </message>
    <message>
        <source>钳位电压 (clamp voltage) Vsn, empty: the suggestion</source>
        <translation>Clamp voltage Vsn, empty: the suggestion</translation>
    </message>
    <message>
        <source>钳位纹波 (clamp ripple) ΔVsn/Vsn</source>
        <translation>Clamp ripple ΔVsn/Vsn</translation>
    </message>
    <message>
        <source>MOSFET 额定电压 (rating) BV_DSS</source>
        <translation>MOSFET voltage rating BV_DSS</translation>
    </message>
    <message>
        <source>MOSFET 降额 (derating) k_der</source>
        <translation>MOSFET derating k_der</translation>
    </message>
    <message>
        <source>输出二极管额定电压 (output diode rating) V_RRM</source>
        <translation>Output diode voltage rating V_RRM</translation>
    </message>
    <message>
        <source>波形 (waveforms)</source>
        <translation>Waveforms</translation>
    </message>
    <message>
        <source>输入 (inputs)</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>原边反馈PSR 验证 (PSR verification)</source>
        <translation>PSR verification</translation>
    </message>
    <message>
        <source>次边反馈SSR 验证 (SSR verification)</source>
        <translation>SSR verification</translation>
    </message>
    <message>
        <source>设计来源 (design from)</source>
        <translation>Design from</translation>
    </message>
    <message>
        <source>读取 (read)</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>读取 (read the verification)</source>
        <translation>Read the verification</translation>
    </message>
    <message>
        <source>最低输入 (lowest line, Vacmin)</source>
        <translation>Lowest line, Vacmin</translation>
    </message>
    <message>
        <source>最高输入 (highest line, Vacmax)</source>
        <translation>Highest line, Vacmax</translation>
    </message>
    <message>
        <source>周期的输入电压 (the period&apos;s line)</source>
        <translation>The period&apos;s line voltage</translation>
    </message>
    <message>
        <source>周期 (period at)</source>
        <translation>Period at</translation>
    </message>
    <message>
        <source>漏感未测量：按 Lp 的比例估计 (leakage not measured: an estimate)</source>
        <translation>Leakage not measured: estimate it as a share of Lp</translation>
    </message>
    <message>
        <source>提示 (notice)</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告 (warning)</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>图 (plot)</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>数据表 (data table)</source>
        <translation>Data table</translation>
    </message>
    <message>
        <source>量 (quantity)</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>值 (value)</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位 (unit)</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>一个周期的数值 (the period&apos;s figures)</source>
        <translation>The period&apos;s figures</translation>
    </message>
    <message>
        <source>漏感与钳位 (leakage and clamp)</source>
        <translation>Leakage and clamp</translation>
    </message>
    <message>
        <source>没有找到设计面板 (the designer&apos;s panel is not there).</source>
        <translation>The designer&apos;s panel is not there.</translation>
    </message>
    <message>
        <source>验证结果不可用 (the verification gives no design): %1: %2</source>
        <translation>The verification gives no design: %1: %2</translation>
    </message>
    <message>
        <source>Ae: 磁芯中柱面积不是大于零的数 (the core area is not a number above zero).</source>
        <translation>Ae: the core area is not a number above zero.</translation>
    </message>
    <message>
        <source>不是一个数 (not a number): &quot;%1&quot;</source>
        <translation>Not a number: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>先在设计面板验证，然后按 读取 (verify on the designer&apos;s tab, then press read).</source>
        <translation>Verify on the designer&apos;s tab, then press Read.</translation>
    </message>
    <message>
        <source>输入测得的漏感，或选择估计 (enter the measured leakage, or choose the estimate).</source>
        <translation>Enter the measured leakage, or choose the estimate.</translation>
    </message>
    <message>
        <source>工作模式 (mode)</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>母线电压 (bus) Vbus</source>
        <translation>Bus voltage Vbus</translation>
    </message>
    <message>
        <source>反射电压 (reflected) V_OR</source>
        <translation>Reflected voltage V_OR</translation>
    </message>
    <message>
        <source>占空比 (duty) D</source>
        <translation>Duty cycle D</translation>
    </message>
    <message>
        <source>导通时间 (on-time) t_on</source>
        <translation>On-time t_on</translation>
    </message>
    <message>
        <source>去磁时间 (demagnetisation) t_2</source>
        <translation>Demagnetisation time t_2</translation>
    </message>
    <message>
        <source>死区 (dead time)</source>
        <translation>Dead time</translation>
    </message>
    <message>
        <source>原边峰值 (primary peak) Ip,pk</source>
        <translation>Primary peak current Ip,pk</translation>
    </message>
    <message>
        <source>原边谷值 (primary valley) Ip,v</source>
        <translation>Primary valley current Ip,v</translation>
    </message>
    <message>
        <source>次边峰值 (secondary peak) Is,pk</source>
        <translation>Secondary peak current Is,pk</translation>
    </message>
    <message>
        <source>次边谷值 (secondary valley) Is,v</source>
        <translation>Secondary valley current Is,v</translation>
    </message>
    <message>
        <source>峰值磁通密度 (peak flux) B_pk</source>
        <translation>Peak flux density B_pk</translation>
    </message>
    <message>
        <source>磁通摆幅 (flux swing) ΔB</source>
        <translation>Flux swing ΔB</translation>
    </message>
    <message>
        <source>漏感复位 (leakage reset) t_s</source>
        <translation>Leakage reset time t_s</translation>
    </message>
    <message>
        <source>漏感 L_lk (估计 an estimate)</source>
        <translation>Leakage L_lk (an estimate)</translation>
    </message>
    <message>
        <source>漏感 L_lk (measured)</source>
        <translation>Leakage L_lk (measured)</translation>
    </message>
    <message>
        <source>钳位电压 (clamp voltage) Vsn</source>
        <translation>Clamp voltage Vsn</translation>
    </message>
    <message>
        <source>复位时间 (reset time) t_s</source>
        <translation>Reset time t_s</translation>
    </message>
    <message>
        <source>钳位功率 (clamp power) P_sn</source>
        <translation>Clamp power P_sn</translation>
    </message>
    <message>
        <source>钳位电阻 (clamp resistor) R_sn</source>
        <translation>Clamp resistor R_sn</translation>
    </message>
    <message>
        <source>钳位电容 (clamp capacitor) C_sn</source>
        <translation>Clamp capacitor C_sn</translation>
    </message>
    <message>
        <source>钳位二极管 (clamp diode) V_RRM &gt;</source>
        <translation>Clamp diode V_RRM &gt;</translation>
    </message>
    <message>
        <source>漏极峰值 (drain peak) V_DS,pk</source>
        <translation>Drain peak voltage V_DS,pk</translation>
    </message>
    <message>
        <source>MOSFET 裕量 (margin)</source>
        <translation>MOSFET margin</translation>
    </message>
    <message>
        <source>输出二极管峰值 (diode peak) V_R</source>
        <translation>Output diode peak voltage V_R</translation>
    </message>
    <message>
        <source>二极管裕量 (diode margin)</source>
        <translation>Diode margin</translation>
    </message>
    <message>
        <source>⚠ 设计面板已改动，请重新读取 (the designer changed since the read: press read again).</source>
        <translation>⚠ The designer changed since the read: press Read again.</translation>
    </message>
    <message>
        <source>已读取 %1 验证 (read from the %1 verification).</source>
        <translation>Read from the %1 verification.</translation>
    </message>
    <message>
        <source>计算完成 (computed)</source>
        <translation>computed</translation>
    </message>
    <message>
        <source>✖ %1 — 图表已清空 (plots cleared)</source>
        <translation>✖ %1 — plots cleared</translation>
    </message>
    <message>
        <source>建议 (suggested) Vsn = %1 V (%2·V_OR%3)</source>
        <translation>Suggested Vsn = %1 V (%2·V_OR%3)</translation>
    </message>
    <message>
        <source>⚠ 警告 (WARNING): </source>
        <translation>⚠ WARNING: </translation>
    </message>
    <message>
        <source>最低输入，母线 %1 V (lowest line at %1 V bus)，%2</source>
        <translation>Lowest line at %1 V bus (%2)</translation>
    </message>
    <message>
        <source>最高输入，母线 %1 V (highest line at %1 V bus)，%2</source>
        <translation>Highest line at %1 V bus (%2)</translation>
    </message>
    <message>
        <source>整个输入范围 (across the input range)</source>
        <translation>Across the input range</translation>
    </message>
    <message>
        <source>最低输入的周期 (period at the lowest line)：母线 %1 V，%2</source>
        <translation>One period, lowest line at %1 V bus (%2)</translation>
    </message>
    <message>
        <source>最高输入的周期 (period at the highest line)：母线 %1 V，%2</source>
        <translation>One period, highest line at %1 V bus (%2)</translation>
    </message>
    <message>
        <source>Vacmin = Vacmax: 没有输入范围可扫描 (no input range to sweep)</source>
        <translation>Vacmin = Vacmax: no input range to sweep</translation>
    </message>
    <message>
        <source>%1 %: 须大于 0 % 且小于 100 % (must be a share above 0 % and below 100 %)</source>
        <translation>%1 %: must be a share above 0 % and below 100 %</translation>
    </message>
    <message>
        <source>一个开关周期 (one switching period)</source>
        <translation>One switching period</translation>
    </message>
    <message>
        <source>%1：数据表 (data table)</source>
        <translation>%1: data table</translation>
    </message>
</context>
<context>
    <name>aux</name>
    <message>
        <source>高频变压器电流密度通常取 4~6 A/mm² (a high-frequency winding usually takes 4 to 6 A/mm²)</source>
        <translation>A high-frequency winding usually takes 4 to 6 A/mm²</translation>
    </message>
    <message>
        <source>低频滤波器电流密度通常取 8~12 A/mm² (a low-frequency choke usually takes 8 to 12 A/mm²)</source>
        <translation>A low-frequency choke usually takes 8 to 12 A/mm²</translation>
    </message>
    <message>
        <source>电流密度：(高频通常取4~6)</source>
        <translation>Current density: (HF usually 4~6)</translation>
    </message>
    <message>
        <source>通过电流：</source>
        <translation>Current:</translation>
    </message>
    <message>
        <source>有效线径：</source>
        <translation>Diameter:</translation>
    </message>
    <message>
        <source>电流密度：(低频通常取8~12)</source>
        <translation>Current density: (LF usually 8~12)</translation>
    </message>
    <message>
        <source>股数：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>股</source>
        <translation>wires</translation>
    </message>
    <message>
        <source>线径：</source>
        <translation>Ø:</translation>
    </message>
    <message>
        <source>R1：</source>
        <translation>R1:</translation>
    </message>
    <message>
        <source>R2：</source>
        <translation>R2:</translation>
    </message>
    <message>
        <source>R：</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>R3：</source>
        <translation>R3:</translation>
    </message>
    <message>
        <source>R4：</source>
        <translation>R4:</translation>
    </message>
    <message>
        <source>基准：</source>
        <translation>Ref.:</translation>
    </message>
    <message>
        <source>下拉：</source>
        <translation>Lower:</translation>
    </message>
    <message>
        <source>上拉：</source>
        <translation>Upper:</translation>
    </message>
    <message>
        <source>电压 ：</source>
        <translation>Vout:</translation>
    </message>
    <message>
        <source>白框输入参数</source>
        <translation>White boxes: inputs</translation>
    </message>
    <message>
        <source>绿框计算结果</source>
        <translation>Coloured boxes: results</translation>
    </message>
    <message>
        <source>高频变压器线径计算</source>
        <translation>HF transformer wire size</translation>
    </message>
    <message>
        <source>低频滤波器线径计算</source>
        <translation>LF filter choke wire size</translation>
    </message>
    <message>
        <source>单股-多股铜线换算</source>
        <translation>Single to multi-strand wire</translation>
    </message>
    <message>
        <source>电阻并联算</source>
        <translation>Resistors in parallel</translation>
    </message>
    <message>
        <source>分压电阻计算</source>
        <translation>Voltage divider</translation>
    </message>
    <message>
        <source>2并</source>
        <translation>2 //</translation>
    </message>
    <message>
        <source>3并</source>
        <translation>3 //</translation>
    </message>
    <message>
        <source>4并</source>
        <translation>4 //</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <source> 换算   </source>
        <translation>Convert</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>标注的设计上限 (the caption&apos;s design limit) </source>
        <translation>the caption&apos;s design limit </translation>
    </message>
    <message>
        <source>所选材料 100 °C 的饱和磁通密度 (the chosen material&apos;s saturation at 100 °C) </source>
        <translation>the chosen material&apos;s saturation at 100 °C </translation>
    </message>
    <message>
        <source>⚠ 警告 (warning)：</source>
        <translation>⚠ Warning: </translation>
    </message>
    <message>
        <source>ⓘ 提示 (note)：</source>
        <translation>ⓘ Note: </translation>
    </message>
    <message>
        <source>未计算：除以零 (division by zero)</source>
        <translation>Not computed: division by zero</translation>
    </message>
    <message>
        <source>未计算：0 ÷ 0 (invalid operation)</source>
        <translation>Not computed: 0 ÷ 0 (invalid operation)</translation>
    </message>
    <message>
        <source>未计算：数值溢出 (overflow)</source>
        <translation>Not computed: overflow</translation>
    </message>
    <message>
        <source>未更新：计算在此之前停止 (not updated: the calculation stopped earlier)
停在 (stopped at) %1：%2</source>
        <translation>Not updated: the calculation stopped earlier
Stopped at %1: %2</translation>
    </message>
    <message>
        <source>无法读取 (could not be read)</source>
        <translation>could not be read</translation>
    </message>
    <message>
        <source>…（共 %1 个字符）(%1 characters)</source>
        <translation>… (%1 characters)</translation>
    </message>
    <message>
        <source>名称 (quantity)</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>符号 (symbol)</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>数值 (value)</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>单位 (unit)</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>提示 (notes)</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>数值 (value)：</source>
        <translation>Value: </translation>
    </message>
    <message>
        <source>公式 (formula)：</source>
        <translation>Formula: </translation>
    </message>
    <message>
        <source>制表符 (tab)</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>不换行空格 (no-break space)</source>
        <translation>no-break space</translation>
    </message>
    <message>
        <source>全角空格 (ideographic space)</source>
        <translation>ideographic space</translation>
    </message>
    <message>
        <source>空白 (space)</source>
        <translation>space</translation>
    </message>
    <message>
        <source>“%1”是单位，不是数值的一部分：只填数字，单位已在框旁 (&quot;%1&quot; is a unit, not part of the text: type the number alone; the unit stands beside the box)</source>
        <translation>&quot;%1&quot; is a unit, not part of the text: type the number alone; the unit stands beside the box</translation>
    </message>
    <message>
        <source>无法读取：数值超出范围 (number out of range)</source>
        <translation>Cannot be read: number out of range</translation>
    </message>
    <message>
        <source>无法读取：此处不是数字 (not a number)</source>
        <translation>Cannot be read: not a number</translation>
    </message>
    <message>
        <source>内容 (text)：“%1”，共 %2 个字符 (%2 characters)</source>
        <translation>Text: &quot;%1&quot;, %2 characters</translation>
    </message>
    <message>
        <source>内容 (text)：“%1”</source>
        <translation>Text: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>绝对值须不超过 %1 (the magnitude must not exceed %1)</source>
        <translation>The magnitude must not exceed %1</translation>
    </message>
    <message>
        <source>字段为空：请填写数值 (the field is empty: type a number)</source>
        <translation>The field is empty: type a number</translation>
    </message>
    <message>
        <source>只有空格：请填写数值 (only blanks: type a number)</source>
        <translation>Only blanks: type a number</translation>
    </message>
    <message>
        <source>“%1”不是此处的小数点 (&quot;%1&quot; is not the decimal symbol here)</source>
        <translation>&quot;%1&quot; is not the decimal symbol here</translation>
    </message>
    <message>
        <source>“%1”不是数字的一部分：数字不分组 (&quot;%1&quot; is no part of a number: numbers have no digit grouping)</source>
        <translation>&quot;%1&quot; is no part of a number: numbers have no digit grouping</translation>
    </message>
    <message>
        <source>含全角字符“%1”：请改用半角“%2” (contains the full-width character &quot;%1&quot;: type the half-width &quot;%2&quot;)</source>
        <translation>Contains the full-width character &quot;%1&quot;: type the half-width &quot;%2&quot;</translation>
    </message>
    <message>
        <source>“。”是中文句号，不是小数点 (&quot;。&quot; is the Chinese full stop, not a decimal symbol)</source>
        <translation>&quot;。&quot; is the Chinese full stop, not a decimal symbol</translation>
    </message>
    <message>
        <source>含特殊空白 %1 %2：请删除 (contains a special blank: delete it)</source>
        <translation>Contains a special blank, %1 %2: delete it</translation>
    </message>
    <message>
        <source>含不可见字符 %1：请删除 (contains the invisible character %1: delete it)</source>
        <translation>Contains the invisible character %1: delete it</translation>
    </message>
    <message>
        <source>含换行：字段只有一行 (contains a line break: a field is one line)</source>
        <translation>Contains a line break: a field is one line</translation>
    </message>
    <message>
        <source>含无效字符 (contains bytes that are not UTF-8)</source>
        <translation>Contains bytes that are not UTF-8</translation>
    </message>
    <message>
        <source>数字中间有空格 (a blank inside the number)</source>
        <translation>A blank inside the number</translation>
    </message>
    <message>
        <source>请填写数值，例如 %1 (type a number such as %1)</source>
        <translation>Type a number such as %1</translation>
    </message>
    <message>
        <source>区域设置的小数点：“%1” (regional decimal symbol: &quot;%1&quot;)</source>
        <translation>Regional decimal symbol: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>所选材料 %1 100 °C 的饱和磁通密度 (the chosen material %1&apos;s saturation at 100 °C) </source>
        <translation>the chosen material %1&apos;s saturation at 100 °C </translation>
    </message>
    <message>
        <source>已过时：%1 (out of date: %2)</source>
        <translation>Out of date: %2</translation>
    </message>
    <message>
        <source>再按“%1”更新 (press “%1” to bring it up to date)</source>
        <translation>Press “%1” to bring it up to date</translation>
    </message>
    <message>
        <source>已过时 (out of date)</source>
        <translation>out of date</translation>
    </message>
</context>
<context>
    <name>coretab</name>
    <message>
        <source>初级 (primary)</source>
        <translation>Primary </translation>
    </message>
    <message>
        <source>次级 (secondary)</source>
        <translation>Secondary </translation>
    </message>
    <message>
        <source>反馈 (auxiliary)</source>
        <translation>Auxiliary </translation>
    </message>
    <message>
        <source>有效截面积 (effective area) Ae</source>
        <translation>Effective area Ae</translation>
    </message>
    <message>
        <source>有效磁路长度 (effective length) le</source>
        <translation>Effective length le</translation>
    </message>
    <message>
        <source>有效体积 (effective volume) Ve</source>
        <translation>Effective volume Ve</translation>
    </message>
    <message>
        <source>最小截面积 (minimum area) Amin</source>
        <translation>Minimum area Amin</translation>
    </message>
    <message>
        <source>窗口面积 (winding window) Aw</source>
        <translation>Winding window Aw</translation>
    </message>
    <message>
        <source>热态饱和磁通密度 (saturation flux density, hot) Bsat</source>
        <translation>Saturation flux density, hot, Bsat</translation>
    </message>
    <message>
        <source>热态初始磁导率 (initial permeability, hot) µi</source>
        <translation>Initial permeability, hot, µi</translation>
    </message>
    <message>
        <source>绕线宽度 (winding width) bw</source>
        <translation>Winding width bw</translation>
    </message>
    <message>
        <source>绕线高度 (winding height) hw</source>
        <translation>Winding height hw</translation>
    </message>
    <message>
        <source>工作模式 (conduction mode)</source>
        <translation>Conduction mode</translation>
    </message>
    <message>
        <source>占空比 (duty cycle) D</source>
        <translation>Duty cycle D</translation>
    </message>
    <message>
        <source>输入功率 (input power) Pin</source>
        <translation>Input power Pin</translation>
    </message>
    <message>
        <source>峰值电流 (peak current) Ipk</source>
        <translation>peak current Ipk</translation>
    </message>
    <message>
        <source>有效值电流 (RMS current) Irms</source>
        <translation>RMS current Irms</translation>
    </message>
    <message>
        <source>集肤深度 (skin depth) δ</source>
        <translation>Skin depth δ</translation>
    </message>
    <message>
        <source>线材 (wire)</source>
        <translation>wire</translation>
    </message>
    <message>
        <source>电流密度 (current density) J</source>
        <translation>current density J</translation>
    </message>
    <message>
        <source>直流电阻 (DC resistance) Rdc</source>
        <translation>DC resistance Rdc</translation>
    </message>
    <message>
        <source>层数 (layers)</source>
        <translation>layers</translation>
    </message>
    <message>
        <source>绕组高度 (build) h</source>
        <translation>Winding build h</translation>
    </message>
    <message>
        <source>铜填充率 (copper fill)</source>
        <translation>Copper fill</translation>
    </message>
    <message>
        <source>总填充率 (total fill)</source>
        <translation>Total fill</translation>
    </message>
    <message>
        <source>气隙长度 (air gap) lg</source>
        <translation>Air gap lg</translation>
    </message>
    <message>
        <source>垫片厚度 (spacer) t</source>
        <translation>Spacer thickness t</translation>
    </message>
    <message>
        <source>电感系数 (inductance factor) AL</source>
        <translation>Inductance factor AL</translation>
    </message>
    <message>
        <source>限流点磁通密度 (flux at the current limit) Bmax</source>
        <translation>Flux density at the current limit Bmax</translation>
    </message>
    <message>
        <source>磁通摆幅 (flux swing) ΔB</source>
        <translation>Flux swing ΔB</translation>
    </message>
    <message>
        <source>母线谷底电压 (bulk valley voltage) Vmin</source>
        <translation>Bulk valley voltage Vmin</translation>
    </message>
    <message>
        <source>低压磁芯损耗 (core loss at the lowest line) Pcore</source>
        <translation>Core loss at the lowest line Pcore</translation>
    </message>
    <message>
        <source>高压磁芯损耗 (core loss at the highest line) Pcore</source>
        <translation>Core loss at the highest line Pcore</translation>
    </message>
    <message>
        <source>铜损 (copper loss) Pcu</source>
        <translation>copper loss Pcu</translation>
    </message>
    <message>
        <source>总损耗 (total loss) P</source>
        <translation>Total loss P</translation>
    </message>
    <message>
        <source>温升 (temperature rise) ΔT</source>
        <translation>Temperature rise ΔT</translation>
    </message>
    <message>
        <source>热点温度 (hot spot)</source>
        <translation>Hot-spot temperature</translation>
    </message>
    <message>
        <source>最低损耗圈数 (turns of least loss) Np</source>
        <translation>Turns of least loss Np</translation>
    </message>
    <message>
        <source>允许的最低损耗圈数 (least loss without saturating) Np</source>
        <translation>Turns of least loss without saturating Np</translation>
    </message>
    <message>
        <source>不饱和最少圈数 (fewest turns without saturating) Np</source>
        <translation>Fewest turns without saturating Np</translation>
    </message>
    <message>
        <source>设计结果验证 (verification): press 计算 (compute) again</source>
        <translation>press Calc in the verification again</translation>
    </message>
    <message>
        <source>损耗占输出功率 (loss share of the output power) P/Po</source>
        <translation>Loss share of the output power P/Po</translation>
    </message>
</context>
<context>
    <name>psr</name>
    <message>
        <source>导通 (on) </source>
        <translation>on </translation>
    </message>
    <message>
        <source> µs + 退磁 (demagnetisation) </source>
        <translation> µs + demagnetisation </translation>
    </message>
    <message>
        <source> µs &gt; 周期 (period) </source>
        <translation> µs &gt; period </translation>
    </message>
    <message>
        <source>; Kt ≤ 1: 退磁已占满周期 (the demagnetisation alone fills the period)</source>
        <translation>; Kt ≤ 1: the demagnetisation alone fills the period</translation>
    </message>
    <message>
        <source> Ω 保持 zIo (keeps zIo))</source>
        <translation> Ω keeps zIo)</translation>
    </message>
    <message>
        <source>工作频率超出推荐的 40~55 kHz（标注为所列控制器推荐）(frequency outside the 40 to 55 kHz the caption recommends for the controllers it names: keep it within, unless your controller&apos;s data sheet says otherwise)</source>
        <translation>Frequency outside the 40 to 55 kHz the caption recommends for the controllers it names: keep it within, unless your controller&apos;s data sheet says otherwise</translation>
    </message>
    <message>
        <source>实际工作频率低于 40 kHz：请减小选定的电感量 zLp (actual frequency below 40 kHz: lower the chosen inductance zLp; zf goes as 1/zLp)</source>
        <translation>Actual frequency below 40 kHz: lower the chosen inductance zLp; zf goes as 1/zLp</translation>
    </message>
    <message>
        <source>实际工作频率高于 55 kHz：请增大选定的电感量 zLp (actual frequency above 55 kHz: raise the chosen inductance zLp; zf goes as 1/zLp)</source>
        <translation>Actual frequency above 55 kHz: raise the chosen inductance zLp; zf goes as 1/zLp</translation>
    </message>
    <message>
        <source>反射电压超出 60~100 V (reflected voltage outside 60 to 100 V)</source>
        <translation>Reflected voltage outside 60 to 100 V</translation>
    </message>
    <message>
        <source>实际反射电压低于 60 V：请减少选定的次级圈数 zNs 或增加 zNp (actual reflected voltage below 60 V: fewer chosen secondary turns zNs or more zNp)</source>
        <translation>Actual reflected voltage below 60 V: fewer chosen secondary turns zNs or more zNp</translation>
    </message>
    <message>
        <source>实际反射电压高于 125 V：请增加选定的次级圈数 zNs 或减少 zNp (actual reflected voltage above 125 V: more chosen secondary turns zNs or fewer zNp)</source>
        <translation>Actual reflected voltage above 125 V: more chosen secondary turns zNs or fewer zNp</translation>
    </message>
    <message>
        <source>恒流耦合系数超出 0.75~0.95 (coupling coefficient outside 0.75 to 0.95)</source>
        <translation>Coupling coefficient outside 0.75 to 0.95</translation>
    </message>
    <message>
        <source>反馈下分压电阻超出 20~100 kΩ (lower feedback resistor outside 20 to 100 kΩ)</source>
        <translation>Lower feedback resistor outside 20 to 100 kΩ</translation>
    </message>
    <message>
        <source>反馈上分压电阻应低于 150 kΩ：请减小选定的下分压电阻 zRdown (upper feedback resistor must stay below 150 kΩ: lower the chosen lower resistor zRdown; zRup goes as zRdown)</source>
        <translation>Upper feedback resistor must stay below 150 kΩ: lower the chosen lower resistor zRdown; zRup goes as zRdown</translation>
    </message>
    <message>
        <source>实际磁通密度高于设计的最大磁通密度 Bmax：请增加选定的初级圈数 zNp (actual flux density above the design maximum Bmax: add chosen primary turns zNp)</source>
        <translation>Actual flux density above the design maximum Bmax: add chosen primary turns zNp</translation>
    </message>
    <message>
        <source>最低输入电压时导通时间加退磁时间超过一个周期，低压时达不到恒流点：请降低反射电压 Vor、提高效率 η 或最低输入电压 Vacmin；改变频率无效 (at the lowest input the on-time plus the demagnetisation time exceed one period, so the constant-current point cannot be reached at low line: lower Vor, or raise η or Vacmin; the frequency does not help, as Lp scales with 1/f)</source>
        <translation>At the lowest input the on-time plus the demagnetisation time exceed one period, so the constant-current point cannot be reached at low line: lower Vor, or raise η or Vacmin; the frequency does not help, as Lp scales with 1/f</translation>
    </message>
    <message>
        <source>选定的器件在最低输入电压时导通时间加退磁时间超过一个周期，低压时达不到恒流点：请降低匝比 zn（增加 zNs）、提高效率 η 或最低输入电压 Vacmin；改变 zLp 无效 (with the chosen parts the on-time plus the demagnetisation time exceed one period at the lowest input, so the constant-current point cannot be reached at low line: lower the turns ratio zn (more zNs), or raise η or Vacmin; zLp does not help)</source>
        <translation>With the chosen parts the on-time plus the demagnetisation time exceed one period at the lowest input, so the constant-current point cannot be reached at low line: lower the turns ratio zn (more zNs), or raise η or Vacmin; zLp does not help</translation>
    </message>
    <message>
        <source>实际恒流点与要求的 Io 相差超过 5 %：请调整选定的限流电阻 zRs (actual constant-current point more than 5 % from the requested Io: adjust the chosen current-sense resistor zRs; zIo goes as 1/zRs)</source>
        <translation>Actual constant-current point more than 5 % from the requested Io: adjust the chosen current-sense resistor zRs; zIo goes as 1/zRs</translation>
    </message>
    <message>
        <source> Ω 给出 (gives) Io</source>
        <translation> Ω gives Io</translation>
    </message>
    <message>
        <source>最小输入电压不是正数 (minimum input voltage not positive: no design can have it)</source>
        <translation>Minimum input voltage not positive: no design can have it</translation>
    </message>
    <message>
        <source>最大输入电压不是正数 (maximum input voltage not positive: no design can have it)</source>
        <translation>Maximum input voltage not positive: no design can have it</translation>
    </message>
    <message>
        <source>输出电压不是正数 (output voltage not positive: no design can have it)</source>
        <translation>Output voltage not positive: no design can have it</translation>
    </message>
    <message>
        <source>输出电流不是正数 (output current not positive: no design can have it)</source>
        <translation>Output current not positive: no design can have it</translation>
    </message>
    <message>
        <source>工作频率不是正数 (switching frequency not positive: no design can have it)</source>
        <translation>Switching frequency not positive: no design can have it</translation>
    </message>
    <message>
        <source>磁芯中柱面积不是正数 (core area not positive: no design can have it)</source>
        <translation>Core area not positive: no design can have it</translation>
    </message>
    <message>
        <source>初级峰值电流不是正数：请检查输出电流 Io、退磁倍数 Kt、耦合系数 C 和反射电压 Vor (primary peak current not positive: check Io, Kt, C and Vor)</source>
        <translation>Primary peak current not positive: check Io, Kt, C and Vor</translation>
    </message>
    <message>
        <source>限流电阻不是正数：请检查限流阈值电压 Vth_oc (current-sense resistor not positive: check Vth_oc)</source>
        <translation>Current-sense resistor not positive: check Vth_oc</translation>
    </message>
    <message>
        <source>初级电感量不是正数：请检查输出电压、电流、效率和频率 (primary inductance not positive: check Vo, Io, η and f)</source>
        <translation>Primary inductance not positive: check Vo, Io, η and f</translation>
    </message>
    <message>
        <source>初级圈数不是正数：请检查 Ae 和 Bmax (primary turns not positive: check Ae and Bmax)</source>
        <translation>Primary turns not positive: check Ae and Bmax</translation>
    </message>
    <message>
        <source>次级圈数不是正数 (secondary turns not positive)</source>
        <translation>Secondary turns not positive</translation>
    </message>
    <message>
        <source>反馈圈数不是正数：请检查供电电压 Vcc (feedback turns not positive: check the supply voltage Vcc)</source>
        <translation>Feedback turns not positive: check the supply voltage Vcc</translation>
    </message>
    <message>
        <source>气隙长度不是正数 (air gap not positive)</source>
        <translation>Air gap not positive</translation>
    </message>
    <message>
        <source>实际峰值电流不是正数：请检查选定的限流电阻 zRs 和 Vth_oc (actual peak current not positive: check the chosen current-sense resistor zRs and Vth_oc)</source>
        <translation>Actual peak current not positive: check the chosen current-sense resistor zRs and Vth_oc</translation>
    </message>
    <message>
        <source>实际恒流点不是正数 (actual constant-current point not positive)</source>
        <translation>Actual constant-current point not positive</translation>
    </message>
    <message>
        <source>气隙长度不是正数：请检查选定的电感量 zLp (air gap not positive: check the chosen inductance zLp)</source>
        <translation>Air gap not positive: check the chosen inductance zLp</translation>
    </message>
    <message>
        <source>线损补偿电阻不是正数：补偿电压 Vocc 占输出电压 Vo 的比例过大，请使其低于约 8.3 % (compensation resistor not positive: the compensation voltage Vocc is too large a share of Vo; keep it below about 8.3 %)</source>
        <translation>Compensation resistor not positive: the compensation voltage Vocc is too large a share of Vo; keep it below about 8.3 %</translation>
    </message>
    <message>
        <source>反馈上分压电阻不是正数：供电电压 Vcc 须高于基准电压 Vref，下分压电阻 Rdown 须为正 (upper feedback resistor not positive: the supply voltage Vcc must be above the reference Vref, and Rdown positive)</source>
        <translation>Upper feedback resistor not positive: the supply voltage Vcc must be above the reference Vref, and Rdown positive</translation>
    </message>
    <message>
        <source>反馈上分压电阻不是正数：选定的反馈圈数太少，请增加 zNf (upper feedback resistor not positive: too few chosen feedback turns; add to zNf)</source>
        <translation>Upper feedback resistor not positive: too few chosen feedback turns; add to zNf</translation>
    </message>
    <message>
        <source>最大磁通密度不低于标注的设计上限 3400 Gs（PSR 的 Ipeak 即限流点）：离饱和的余量变小，铁氧体在高温时饱和点更低；请取低于 3400 Gs (maximum flux density, reached at the current limit, at or above the caption&apos;s design limit of 3400 Gs: the margin to saturation shrinks, and ferrite saturates lower when hot; choose Bmax below 3400 Gs)</source>
        <translation>Maximum flux density, reached at the current limit, at or above the caption&apos;s design limit of 3400 Gs: the margin to saturation shrinks, and ferrite saturates lower when hot; choose Bmax below 3400 Gs</translation>
    </message>
    <message>
        <source>最大磁通密度达到所选磁芯材料 100 °C 的饱和磁通密度：高温时磁芯饱和，请降低 Bmax (maximum flux density at or above the chosen material&apos;s saturation at 100 °C: the core saturates when hot; lower Bmax)</source>
        <translation>Maximum flux density at or above the chosen material&apos;s saturation at 100 °C: the core saturates when hot; lower Bmax</translation>
    </message>
    <message>
        <source>最大磁通密度高于标注的设计上限 3400 Gs，但低于所选材料 100 °C 的饱和磁通密度 (maximum flux density above the caption&apos;s design limit of 3400 Gs, but below the chosen material&apos;s saturation at 100 °C)</source>
        <translation>Maximum flux density above the caption&apos;s design limit of 3400 Gs, but below the chosen material&apos;s saturation at 100 °C</translation>
    </message>
    <message>
        <source>实际磁通密度不低于标注的设计上限 3400 Gs（在限流点）：离饱和的余量变小，铁氧体在高温时饱和点更低；请增加选定的初级圈数 zNp 或换更大的磁芯 (actual flux density, at the current limit, at or above the caption&apos;s design limit of 3400 Gs: the margin to saturation shrinks, and ferrite saturates lower when hot; add chosen primary turns zNp or take a core with a larger Ae)</source>
        <translation>Actual flux density, at the current limit, at or above the caption&apos;s design limit of 3400 Gs: the margin to saturation shrinks, and ferrite saturates lower when hot; add chosen primary turns zNp or take a core with a larger Ae</translation>
    </message>
    <message>
        <source>实际磁通密度达到所选磁芯材料 100 °C 的饱和磁通密度：高温时磁芯饱和，请增加 zNp 或换更大的磁芯 (actual flux density at or above the chosen material&apos;s saturation at 100 °C: the core saturates when hot; add chosen primary turns zNp or take a core with a larger Ae)</source>
        <translation>Actual flux density at or above the chosen material&apos;s saturation at 100 °C: the core saturates when hot; add chosen primary turns zNp or take a core with a larger Ae</translation>
    </message>
    <message>
        <source>实际磁通密度高于标注的设计上限 3400 Gs，但低于所选材料 100 °C 的饱和磁通密度 (actual flux density above the caption&apos;s design limit of 3400 Gs, but below the chosen material&apos;s saturation at 100 °C)</source>
        <translation>Actual flux density above the caption&apos;s design limit of 3400 Gs, but below the chosen material&apos;s saturation at 100 °C</translation>
    </message>
    <message>
        <source> T，zNs、zNf 按比例 (with zNs and zNf in proportion, keeping zn)</source>
        <translation> T, with zNs and zNf in proportion, keeping zn</translation>
    </message>
    <message>
        <source>平台电压，不含漏感尖峰，选器件时请留余量 (the plateau of the off-state voltage, without the leakage-inductance spike on top: leave margin when choosing the part)</source>
        <translation>The plateau of the off-state voltage, without the leakage-inductance spike on top: leave margin when choosing the part</translation>
    </message>
    <message>
        <source>最小输入电压：(Vacmin)</source>
        <translation>Minimum input voltage: (Vacmin)</translation>
    </message>
    <message>
        <source>最大输入电压：(Vacmax)</source>
        <translation>Maximum input voltage: (Vacmax)</translation>
    </message>
    <message>
        <source>输出恒压点：(Vo)</source>
        <translation>Output voltage (CV point): (Vo)</translation>
    </message>
    <message>
        <source>填写输出电压</source>
        <translation>Enter the output voltage</translation>
    </message>
    <message>
        <source>输出恒流点：(Io)</source>
        <translation>Output current (CC point): (Io)</translation>
    </message>
    <message>
        <source>填写输出电流</source>
        <translation>Enter the output current</translation>
    </message>
    <message>
        <source>转换效率：(η)</source>
        <translation>Efficiency: (η)</translation>
    </message>
    <message>
        <source>工作频率：( f 推荐40K~55K)</source>
        <translation>Switching frequency: ( f 40K~55K)</translation>
    </message>
    <message>
        <source>输出二极管压降：(Vf)</source>
        <translation>Output diode drop: (Vf)</translation>
    </message>
    <message>
        <source>反射电压：(Vor:60V~100V)</source>
        <translation>Reflected voltage: (Vor:60V~100V)</translation>
    </message>
    <message>
        <source>最大磁通密度：(Bmax&lt;3400)</source>
        <translation>Max. flux density: (Bmax&lt;3400)</translation>
    </message>
    <message>
        <source>磁芯中柱面积：(Ae)</source>
        <translation>Core centre-leg area: (Ae)</translation>
    </message>
    <message>
        <source>填写中柱面积</source>
        <translation>Enter the core area</translation>
    </message>
    <message>
        <source>供电电压：(HV9R5S选15,  7M4K选10)</source>
        <translation>Supply: (HV9R5S 15, 7M4K 10)</translation>
    </message>
    <message>
        <source>限流阈值电压：(Vth_oc)</source>
        <translation>Current-limit threshold: (Vth_oc)</translation>
    </message>
    <message>
        <source>退磁倍数：(HV9R5S选2,  7M4K选2.22)</source>
        <translation>Demag.: (HV9R5S 2, 7M4K 2.22)</translation>
    </message>
    <message>
        <source>基准电压：(HV9R5S选4.05,   7M4K选3)</source>
        <translation>Reference: (HV9R5S 4.05, 7M4K 3)</translation>
    </message>
    <message>
        <source>恒流耦合系数：(C:0.75~0.95)</source>
        <translation>CC coupling: (C:0.75~0.95)</translation>
    </message>
    <message>
        <source>初次级匝比：(n)</source>
        <translation>Turns ratio: (n)</translation>
    </message>
    <message>
        <source>初级峰值电流：(Ipeak)</source>
        <translation>Primary peak current: (Ipeak)</translation>
    </message>
    <message>
        <source>限流电阻：(Rs)</source>
        <translation>Current-sense resistor: (Rs)</translation>
    </message>
    <message>
        <source>初级电感量：(Lp)</source>
        <translation>Primary inductance: (Lp)</translation>
    </message>
    <message>
        <source>初级圈数：(Np)</source>
        <translation>Primary turns: (Np)</translation>
    </message>
    <message>
        <source>次级圈数：(Ns)</source>
        <translation>Secondary turns: (Ns)</translation>
    </message>
    <message>
        <source>反馈圈数：(Nf)</source>
        <translation>Auxiliary turns: (Nf)</translation>
    </message>
    <message>
        <source>开关管反向电压平台：(Vmosds)</source>
        <translation>Switch off-state plateau: (Vmosds)</translation>
    </message>
    <message>
        <source>Vcc二极管反向电压平台：(Vcc_d)</source>
        <translation>Vcc diode reverse plateau: (Vcc_d)</translation>
    </message>
    <message>
        <source>输出二极管反向电压平台：(Vo_d)</source>
        <translation>Output diode reverse plateau: (Vo_d)</translation>
    </message>
    <message>
        <source>线损补偿电阻：(Rocc)</source>
        <translation>Cable-drop comp. resistor: (Rocc)</translation>
    </message>
    <message>
        <source>反馈上分压电阻：(Rup)</source>
        <translation>Upper feedback resistor: (Rup)</translation>
    </message>
    <message>
        <source>反馈下分压电阻：(20K~100K)</source>
        <translation>Lower fb. resistor: (20K~100K)</translation>
    </message>
    <message>
        <source>线损补偿电压：(Vocc)</source>
        <translation>Cable-drop comp. voltage: (Vocc)</translation>
    </message>
    <message>
        <source>磁芯气隙长度：(Lg)</source>
        <translation>Air gap: (Lg)</translation>
    </message>
    <message>
        <source>选定的初级圈数：(zNp)</source>
        <translation>Chosen primary turns: (zNp)</translation>
    </message>
    <message>
        <source>调合适圈数</source>
        <translation>Round the turns</translation>
    </message>
    <message>
        <source>选定的次级圈数：(zNs)</source>
        <translation>Chosen secondary turns: (zNs)</translation>
    </message>
    <message>
        <source>选定的反馈圈数：(zNf)</source>
        <translation>Chosen auxiliary turns: (zNf)</translation>
    </message>
    <message>
        <source>选定的初级电感：(zLp)</source>
        <translation>Chosen inductance: (zLp)</translation>
    </message>
    <message>
        <source>调合适感量</source>
        <translation>Round the inductance</translation>
    </message>
    <message>
        <source>选定的限流电阻：(zRs)</source>
        <translation>Chosen sense resistor: (zRs)</translation>
    </message>
    <message>
        <source>调合适电阻</source>
        <translation>Pick a resistor</translation>
    </message>
    <message>
        <source>反馈上分压电阻：(zRup&lt;150K)</source>
        <translation>Upper fb. resistor: (zRup&lt;150K)</translation>
    </message>
    <message>
        <source>线损补偿电阻：(zRocc)</source>
        <translation>Cable-drop comp. res.: (zRocc)</translation>
    </message>
    <message>
        <source>磁芯气隙长度：（zLg）</source>
        <translation>Air gap: （zLg）</translation>
    </message>
    <message>
        <source>实际初次级匝比：(zn)</source>
        <translation>Actual turns ratio: (zn)</translation>
    </message>
    <message>
        <source>实际反射电压：(Vor:60V~125V)</source>
        <translation>Actual Vor: (Vor:60V~125V)</translation>
    </message>
    <message>
        <source>实际初级峰值电流：(zIpeak)</source>
        <translation>Actual peak current: (zIpeak)</translation>
    </message>
    <message>
        <source>实际恒流点：(zIo)</source>
        <translation>Actual CC point: (zIo)</translation>
    </message>
    <message>
        <source>实际工作频率：(zf:40K~55K)</source>
        <translation>Actual frequency: (zf:40K~55K)</translation>
    </message>
    <message>
        <source>实际使用B值：(zBmax&lt;3400)</source>
        <translation>Actual flux: (zBmax&lt;3400)</translation>
    </message>
    <message>
        <source>开关管反向电压：(zVds)</source>
        <translation>Switch off-state voltage: (zVds)</translation>
    </message>
    <message>
        <source>Vcc二极管反向电压：(zVccd)</source>
        <translation>Vcc diode reverse: (zVccd)</translation>
    </message>
    <message>
        <source>输出二极管反向电压：(zVod)</source>
        <translation>Output diode reverse: (zVod)</translation>
    </message>
    <message>
        <source>白框输入参数</source>
        <translation>White boxes: inputs</translation>
    </message>
    <message>
        <source>绿框计算结果</source>
        <translation>Coloured boxes: results</translation>
    </message>
    <message>
        <source>设计结果验证</source>
        <translation>Design verification</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <source> 计算   </source>
        <translation>Calc</translation>
    </message>
</context>
<context>
    <name>ssr</name>
    <message>
        <source>(Vovp + Vf)·zNf / zNs ≤ 3 V: 请增加 zNf (add feedback turns zNf)</source>
        <translation>(Vovp + Vf)·zNf / zNs ≤ 3 V: add auxiliary turns zNf</translation>
    </message>
    <message>
        <source> kΩ 给出两个保护点 (give both points)</source>
        <translation> kΩ give both points</translation>
    </message>
    <message>
        <source>反射电压超出 60~120 V (reflected voltage outside 60 to 120 V)</source>
        <translation>Reflected voltage outside 60 to 120 V</translation>
    </message>
    <message>
        <source>脉动系数不能大于 1：大于 1 即断续模式，按连续模式计算的 Dmax 和 Ipeak 不对；断续模式取 1，连续模式小于 1 (ripple factor above 1: the supply would run in discontinuous mode, where Dmax and Ipeak, computed for continuous mode, do not hold; take Krf = 1 for discontinuous mode, below 1 for continuous)</source>
        <translation>Ripple factor above 1: the supply would run in discontinuous mode, where Dmax and Ipeak, computed for continuous mode, do not hold; take Krf = 1 for discontinuous mode, below 1 for continuous</translation>
    </message>
    <message>
        <source>最大占空比大于 0.5：峰值电流控制会次谐波振荡，请降低反射电压 Vor (maximum duty cycle above 0.5: peak-current control turns unstable (subharmonic oscillation) without slope compensation; lower Vor)</source>
        <translation>Maximum duty cycle above 0.5: peak-current control turns unstable (subharmonic oscillation) without slope compensation; lower Vor</translation>
    </message>
    <message>
        <source>实际脉动系数大于 1，电路工作在断续模式：按连续模式计算的 zDmax、zIpeak 和 zBmax 偏大，限流点在断续模式时 zIocp 偏小；请按下面的断续模式数值，或增大选定的电感量 zLp (actual ripple factor above 1, the supply runs in discontinuous mode: zDmax, zIpeak and zBmax, computed for continuous mode, overstate, and zIocp understates where the limit too is reached in discontinuous mode; read the discontinuous-mode figures below, or raise the chosen inductance zLp)</source>
        <translation>Actual ripple factor above 1, the supply runs in discontinuous mode: zDmax, zIpeak and zBmax, computed for continuous mode, overstate, and zIocp understates where the limit too is reached in discontinuous mode; read the discontinuous-mode figures below, or raise the chosen inductance zLp</translation>
    </message>
    <message>
        <source> (印出 (printed) </source>
        <translation> (printed </translation>
    </message>
    <message>
        <source> A: 限流点已回到连续模式，zIocp 成立 (at the limit the supply is back in continuous mode and zIocp holds as printed)
</source>
        <translation> A: at the limit the supply is back in continuous mode and zIocp holds as printed
</translation>
    </message>
    <message>
        <source>
连续模式需 (continuous at the limit and at rated load): zLp &gt; </source>
        <translation>
continuous at the limit and at rated load: zLp &gt; </translation>
    </message>
    <message>
        <source>限流点在断续模式：按连续模式计算的 zIocp 偏小，实际过流点更高 (the current limit is reached in discontinuous mode: zIocp, computed for continuous mode, understates; the real over-current point is higher, the supply delivers more before it limits)</source>
        <translation>The current limit is reached in discontinuous mode: zIocp, computed for continuous mode, understates; the real over-current point is higher, the supply delivers more before it limits</translation>
    </message>
    <message>
        <source> A (印出 (printed) </source>
        <translation> A (printed </translation>
    </message>
    <message>
        <source>)
连续模式需 (continuous at the limit): zLp &gt; </source>
        <translation>)
continuous at the limit: zLp &gt; </translation>
    </message>
    <message>
        <source>实际最大占空比大于 0.5：峰值电流控制会次谐波振荡，请增加选定的次级圈数 zNs（降低匝比 zn）(actual maximum duty cycle above 0.5: peak-current control turns unstable without slope compensation; add chosen secondary turns zNs, lowering the turns ratio zn)</source>
        <translation>Actual maximum duty cycle above 0.5: peak-current control turns unstable without slope compensation; add chosen secondary turns zNs, lowering the turns ratio zn</translation>
    </message>
    <message>
        <source>断续模式 (discontinuous): D = </source>
        <translation>discontinuous: D = </translation>
    </message>
    <message>
        <source>实际过流点与要求的过流点 Iocp 相差超过 5 %：请调整选定的限流电阻 zRs，zRs 越大过流点越低 (actual over-current point more than 5 % from the requested Iocp: adjust the chosen current-sense resistor zRs; a larger zRs lowers it)</source>
        <translation>Actual over-current point more than 5 % from the requested Iocp: adjust the chosen current-sense resistor zRs; a larger zRs lowers it</translation>
    </message>
    <message>
        <source>断续模式 (discontinuous): Iocp = </source>
        <translation>discontinuous: Iocp = </translation>
    </message>
    <message>
        <source> Ω 给出 (gives) Iocp</source>
        <translation> Ω gives Iocp</translation>
    </message>
    <message>
        <source>实际输出过压点与要求的 Vovp 相差超过 5 %：请调整选定的分压电阻 zRup、zRdown (actual over-voltage point more than 5 % from the requested Vovp: adjust the chosen divider resistors; zVovp goes with zRup / zRdown)</source>
        <translation>Actual over-voltage point more than 5 % from the requested Vovp: adjust the chosen divider resistors; zVovp goes with zRup / zRdown</translation>
    </message>
    <message>
        <source>实际输入欠压点与要求的 Vacuvp 相差超过 5 %：请调整选定的分压电阻 zRup、zRdown (actual under-voltage point more than 5 % from the requested Vacuvp: adjust the chosen divider resistors)</source>
        <translation>Actual under-voltage point more than 5 % from the requested Vacuvp: adjust the chosen divider resistors</translation>
    </message>
    <message>
        <source>最小输入电压不是正数 (minimum input voltage not positive: no design can have it)</source>
        <translation>Minimum input voltage not positive: no design can have it</translation>
    </message>
    <message>
        <source>最大输入电压不是正数 (maximum input voltage not positive: no design can have it)</source>
        <translation>Maximum input voltage not positive: no design can have it</translation>
    </message>
    <message>
        <source>输出电压不是正数 (output voltage not positive: no design can have it)</source>
        <translation>Output voltage not positive: no design can have it</translation>
    </message>
    <message>
        <source>输出电流不是正数 (output current not positive: no design can have it)</source>
        <translation>Output current not positive: no design can have it</translation>
    </message>
    <message>
        <source>工作频率不是正数 (switching frequency not positive: no design can have it)</source>
        <translation>Switching frequency not positive: no design can have it</translation>
    </message>
    <message>
        <source>磁芯中柱面积不是正数 (core area not positive: no design can have it)</source>
        <translation>Core area not positive: no design can have it</translation>
    </message>
    <message>
        <source>初级峰值电流不是正数：请检查输入电压和占空比 (primary peak current not positive: check the input voltage and the duty cycle)</source>
        <translation>Primary peak current not positive: check the input voltage and the duty cycle</translation>
    </message>
    <message>
        <source>限流电阻不是正数：请检查过流点 Iocp 和 Vth_oc (current-sense resistor not positive: check the over-current point Iocp and Vth_oc)</source>
        <translation>Current-sense resistor not positive: check the over-current point Iocp and Vth_oc</translation>
    </message>
    <message>
        <source>初级电感量不是正数：请检查脉动系数和频率 (primary inductance not positive: check the ripple factor and the frequency)</source>
        <translation>Primary inductance not positive: check the ripple factor and the frequency</translation>
    </message>
    <message>
        <source>初级圈数不是正数：请检查 Ae 和 Bmax (primary turns not positive: check Ae and Bmax)</source>
        <translation>Primary turns not positive: check Ae and Bmax</translation>
    </message>
    <message>
        <source>次级圈数不是正数 (secondary turns not positive)</source>
        <translation>Secondary turns not positive</translation>
    </message>
    <message>
        <source>反馈圈数不是正数：请检查供电电压 Vcc (feedback turns not positive: check the supply voltage Vcc)</source>
        <translation>Feedback turns not positive: check the supply voltage Vcc</translation>
    </message>
    <message>
        <source>气隙长度不是正数：请检查选定的电感量 zLp (air gap not positive: check the chosen inductance zLp)</source>
        <translation>Air gap not positive: check the chosen inductance zLp</translation>
    </message>
    <message>
        <source>实际峰值电流不是正数 (actual peak current not positive)</source>
        <translation>Actual peak current not positive</translation>
    </message>
    <message>
        <source>实际过流点不是正数：请减小选定的限流电阻 zRs (actual over-current point not positive: take a smaller chosen current-sense resistor zRs)</source>
        <translation>Actual over-current point not positive: take a smaller chosen current-sense resistor zRs</translation>
    </message>
    <message>
        <source>反馈上分压电阻不是正数：输出过压的供电电压 Vauxovp 须高于 3 V，请提高输出过压点 Vovp (upper divider resistor not positive: the auxiliary over-voltage point Vauxovp must stay above 3 V; raise Vovp)</source>
        <translation>Upper divider resistor not positive: the auxiliary over-voltage point Vauxovp must stay above 3 V; raise Vovp</translation>
    </message>
    <message>
        <source>反馈下分压电阻不是正数：输出过压的供电电压 Vauxovp 须高于 3 V，请提高输出过压点 Vovp (lower divider resistor not positive: the auxiliary over-voltage point Vauxovp must stay above 3 V; raise Vovp)</source>
        <translation>Lower divider resistor not positive: the auxiliary over-voltage point Vauxovp must stay above 3 V; raise Vovp</translation>
    </message>
    <message>
        <source>最大磁通密度不低于标注的设计上限 3000 Gs (maximum flux density at or above the caption&apos;s design limit of 3000 Gs: the margin to saturation shrinks; the flux at the current limit, Bmocp, is higher still)</source>
        <translation>Maximum flux density at or above the caption&apos;s design limit of 3000 Gs: the margin to saturation shrinks; the flux at the current limit, Bmocp, is higher still</translation>
    </message>
    <message>
        <source>额定电流的磁通密度达到所选磁芯材料 100 °C 的饱和磁通密度：高温时磁芯饱和，请降低 Bmax (flux density at rated current at or above the chosen material&apos;s saturation at 100 °C: the core saturates when hot; lower Bmax)</source>
        <translation>Flux density at rated current at or above the chosen material&apos;s saturation at 100 °C: the core saturates when hot; lower Bmax</translation>
    </message>
    <message>
        <source>最大磁通密度高于标注的设计上限 3000 Gs，但低于所选材料 100 °C 的饱和磁通密度 (maximum flux density above the caption&apos;s design limit of 3000 Gs, but below the chosen material&apos;s saturation at 100 °C)</source>
        <translation>Maximum flux density above the caption&apos;s design limit of 3000 Gs, but below the chosen material&apos;s saturation at 100 °C</translation>
    </message>
    <message>
        <source>过流点磁通密度不低于标注的设计上限 3000 Gs：限流时离饱和的余量变小，铁氧体在高温时饱和点更低；请降低 Bmax 或过流点 Iocp (flux density at the current limit at or above the caption&apos;s design limit of 3000 Gs: the margin to saturation shrinks at the limit, and ferrite saturates lower when hot; lower Bmax or the over-current point Iocp)</source>
        <translation>Flux density at the current limit at or above the caption&apos;s design limit of 3000 Gs: the margin to saturation shrinks at the limit, and ferrite saturates lower when hot; lower Bmax or the over-current point Iocp</translation>
    </message>
    <message>
        <source>过流点磁通密度达到所选磁芯材料 100 °C 的饱和磁通密度：限流时高温磁芯饱和，请降低 Bmax 或 Iocp (flux density at the current limit at or above the chosen material&apos;s saturation at 100 °C: the core saturates at the limit when hot; lower Bmax or Iocp)</source>
        <translation>Flux density at the current limit at or above the chosen material&apos;s saturation at 100 °C: the core saturates at the limit when hot; lower Bmax or Iocp</translation>
    </message>
    <message>
        <source>过流点磁通密度高于标注的设计上限 3000 Gs，但低于所选材料 100 °C 的饱和磁通密度 (flux density at the current limit above the caption&apos;s design limit of 3000 Gs, but below the chosen material&apos;s saturation at 100 °C)</source>
        <translation>Flux density at the current limit above the caption&apos;s design limit of 3000 Gs, but below the chosen material&apos;s saturation at 100 °C</translation>
    </message>
    <message>
        <source>实际过流点磁通密度不低于标注的设计上限 3000 Gs：限流时离饱和的余量变小，铁氧体在高温时饱和点更低；请增加选定的初级圈数 zNp 或加大限流电阻 zRs (actual flux density at the current limit at or above the caption&apos;s design limit of 3000 Gs: the margin to saturation shrinks at the limit, and ferrite saturates lower when hot; add chosen primary turns zNp or a larger current-sense resistor zRs)</source>
        <translation>Actual flux density at the current limit at or above the caption&apos;s design limit of 3000 Gs: the margin to saturation shrinks at the limit, and ferrite saturates lower when hot; add chosen primary turns zNp or a larger current-sense resistor zRs</translation>
    </message>
    <message>
        <source>实际过流点磁通密度达到所选磁芯材料 100 °C 的饱和磁通密度：限流时高温磁芯饱和，请增加 zNp 或加大 zRs (actual flux density at the current limit at or above the chosen material&apos;s saturation at 100 °C: the core saturates at the limit when hot; add chosen primary turns zNp or a larger zRs)</source>
        <translation>Actual flux density at the current limit at or above the chosen material&apos;s saturation at 100 °C: the core saturates at the limit when hot; add chosen primary turns zNp or a larger zRs</translation>
    </message>
    <message>
        <source>实际过流点磁通密度高于标注的设计上限 3000 Gs，但低于所选材料 100 °C 的饱和磁通密度 (actual flux density at the current limit above the caption&apos;s design limit of 3000 Gs, but below the chosen material&apos;s saturation at 100 °C)</source>
        <translation>Actual flux density at the current limit above the caption&apos;s design limit of 3000 Gs, but below the chosen material&apos;s saturation at 100 °C</translation>
    </message>
    <message>
        <source> T，zNs、zNf 按比例 (with zNs and zNf in proportion, keeping zn)</source>
        <translation> T, with zNs and zNf in proportion, keeping zn</translation>
    </message>
    <message>
        <source>平台电压，不含漏感尖峰，选器件时请留余量 (the plateau of the off-state voltage, without the leakage-inductance spike on top: leave margin when choosing the part)</source>
        <translation>The plateau of the off-state voltage, without the leakage-inductance spike on top: leave margin when choosing the part</translation>
    </message>
    <message>
        <source>最小输入电压：(Vacmin)</source>
        <translation>Minimum input voltage: (Vacmin)</translation>
    </message>
    <message>
        <source>最大输入电压：(Vacmax)</source>
        <translation>Maximum input voltage: (Vacmax)</translation>
    </message>
    <message>
        <source>输入欠压保护：(Vacuvp)</source>
        <translation>Input under-voltage: (Vacuvp)</translation>
    </message>
    <message>
        <source>输出恒压点：(Vo)</source>
        <translation>Output voltage (CV point): (Vo)</translation>
    </message>
    <message>
        <source>填写输出电压</source>
        <translation>Enter the output voltage</translation>
    </message>
    <message>
        <source>输出过压点：(Vovp)</source>
        <translation>Output over-voltage: (Vovp)</translation>
    </message>
    <message>
        <source>填写输出过压</source>
        <translation>Enter the over-voltage</translation>
    </message>
    <message>
        <source>输出额定电流：(Io)</source>
        <translation>Rated output current: (Io)</translation>
    </message>
    <message>
        <source>填写输出电流</source>
        <translation>Enter the output current</translation>
    </message>
    <message>
        <source>输出过流点：(Iocp)</source>
        <translation>Output over-current: (Iocp)</translation>
    </message>
    <message>
        <source>填写输出过流</source>
        <translation>Enter the over-current</translation>
    </message>
    <message>
        <source>输出二极管压降：(Vf)</source>
        <translation>Output diode drop: (Vf)</translation>
    </message>
    <message>
        <source>转换效率：(η)</source>
        <translation>Efficiency: (η)</translation>
    </message>
    <message>
        <source>％  </source>
        <translation>%  </translation>
    </message>
    <message>
        <source>反射电压：(Vor:60V~120V)</source>
        <translation>Reflected voltage: (Vor:60V~120V)</translation>
    </message>
    <message>
        <source>工作频率：(f)</source>
        <translation>Switching frequency: (f)</translation>
    </message>
    <message>
        <source>最大磁通密度：(Bmax&lt;3000)</source>
        <translation>Max. flux density: (Bmax&lt;3000)</translation>
    </message>
    <message>
        <source>磁芯中柱面积：(Ae)</source>
        <translation>Core centre-leg area: (Ae)</translation>
    </message>
    <message>
        <source>填写中柱面积</source>
        <translation>Enter the core area</translation>
    </message>
    <message>
        <source>供电电压：(Vcc)</source>
        <translation>Supply voltage: (Vcc)</translation>
    </message>
    <message>
        <source>限流阈值电压：(Vth_oc)</source>
        <translation>Current-limit threshold: (Vth_oc)</translation>
    </message>
    <message>
        <source>脉动系数：(Krf:DCM=1,CCM&lt;1)</source>
        <translation>Ripple factor: (Krf:DCM=1,CCM&lt;1)</translation>
    </message>
    <message>
        <source>初次级匝比：(n)</source>
        <translation>Turns ratio: (n)</translation>
    </message>
    <message>
        <source>初级峰值电流：(Ipeak)</source>
        <translation>Primary peak current: (Ipeak)</translation>
    </message>
    <message>
        <source>限流电阻：(Rs)</source>
        <translation>Current-sense resistor: (Rs)</translation>
    </message>
    <message>
        <source>初级电感量：(Lp)</source>
        <translation>Primary inductance: (Lp)</translation>
    </message>
    <message>
        <source>初级圈数：(Np)</source>
        <translation>Primary turns: (Np)</translation>
    </message>
    <message>
        <source>次级圈数：(Ns)</source>
        <translation>Secondary turns: (Ns)</translation>
    </message>
    <message>
        <source>反馈圈数：(Nf)</source>
        <translation>Auxiliary turns: (Nf)</translation>
    </message>
    <message>
        <source>开关管反向电压：(Vmosds)</source>
        <translation>Switch off-state voltage: (Vmosds)</translation>
    </message>
    <message>
        <source>Vcc二极管反向电压：(Vcc_d)</source>
        <translation>Vcc diode reverse voltage: (Vcc_d)</translation>
    </message>
    <message>
        <source>输出二极管反向电压：(Vo_d)</source>
        <translation>Output diode reverse: (Vo_d)</translation>
    </message>
    <message>
        <source>最大占空比：(Dmax)</source>
        <translation>Maximum duty cycle: (Dmax)</translation>
    </message>
    <message>
        <source>反馈上分压电阻：(Rup)</source>
        <translation>Upper feedback resistor: (Rup)</translation>
    </message>
    <message>
        <source>反馈下分压电阻：(Rdown)</source>
        <translation>Lower feedback resistor: (Rdown)</translation>
    </message>
    <message>
        <source>输出过压的供电电压：(Vauxovp)</source>
        <translation>Aux. voltage at OVP: (Vauxovp)</translation>
    </message>
    <message>
        <source>输入欠压的供电电压：(Vauxuvp)</source>
        <translation>Aux. voltage at UVP: (Vauxuvp)</translation>
    </message>
    <message>
        <source>过流点最大磁通密度：(Bmocp)</source>
        <translation>Flux density at OCP: (Bmocp)</translation>
    </message>
    <message>
        <source>选定的初级圈数：(zNp)</source>
        <translation>Chosen primary turns: (zNp)</translation>
    </message>
    <message>
        <source>调合适圈数</source>
        <translation>Round the turns</translation>
    </message>
    <message>
        <source>选定的次级圈数：(zNs)</source>
        <translation>Chosen secondary turns: (zNs)</translation>
    </message>
    <message>
        <source>选定的反馈圈数：(zNf)</source>
        <translation>Chosen auxiliary turns: (zNf)</translation>
    </message>
    <message>
        <source>选定的初级电感：(zLp)</source>
        <translation>Chosen inductance: (zLp)</translation>
    </message>
    <message>
        <source>调合适感量</source>
        <translation>Round the inductance</translation>
    </message>
    <message>
        <source>选定的限流电阻：(zRs)</source>
        <translation>Chosen sense resistor: (zRs)</translation>
    </message>
    <message>
        <source>调合适电阻</source>
        <translation>Pick a resistor</translation>
    </message>
    <message>
        <source>选定的下分压电阻：(zRdown)</source>
        <translation>Chosen lower resistor: (zRdown)</translation>
    </message>
    <message>
        <source>选定的上分压电阻：(zRup)</source>
        <translation>Chosen upper resistor: (zRup)</translation>
    </message>
    <message>
        <source>实际输入欠压保护点：(zVacuvp)</source>
        <translation>Actual input UVP: (zVacuvp)</translation>
    </message>
    <message>
        <source>实际输出过压保护点：(zVovp)</source>
        <translation>Actual output OVP: (zVovp)</translation>
    </message>
    <message>
        <source>磁芯气隙长度：(zLg)</source>
        <translation>Air gap: (zLg)</translation>
    </message>
    <message>
        <source>实际初次级匝比：(zn)</source>
        <translation>Actual turns ratio: (zn)</translation>
    </message>
    <message>
        <source>实际反射电压：(zVor)</source>
        <translation>Actual reflected voltage: (zVor)</translation>
    </message>
    <message>
        <source>实际初级峰值电流：(zIpeak)</source>
        <translation>Actual peak current: (zIpeak)</translation>
    </message>
    <message>
        <source>实际最大占空比：(zDmax)</source>
        <translation>Actual max. duty cycle: (zDmax)</translation>
    </message>
    <message>
        <source>实际输出过流点：(zIocp )</source>
        <translation>Actual over-current: (zIocp )</translation>
    </message>
    <message>
        <source>实际额定电流的B值：(zBmax)</source>
        <translation>Flux at rated current: (zBmax)</translation>
    </message>
    <message>
        <source>实际最大电流的B值：(zBmocp)</source>
        <translation>Flux at max. current: (zBmocp)</translation>
    </message>
    <message>
        <source>开关管反向电压：(zVds)</source>
        <translation>Switch off-state voltage: (zVds)</translation>
    </message>
    <message>
        <source>Vcc二极管反向电压：(zVccd)</source>
        <translation>Vcc diode reverse: (zVccd)</translation>
    </message>
    <message>
        <source>输出二极管反向电压：(zVod)</source>
        <translation>Output diode reverse: (zVod)</translation>
    </message>
    <message>
        <source>实际脉动系数：(zKrf)</source>
        <translation>Actual ripple factor: (zKrf)</translation>
    </message>
    <message>
        <source>白框输入参数</source>
        <translation>White boxes: inputs</translation>
    </message>
    <message>
        <source>绿框计算结果</source>
        <translation>Coloured boxes: results</translation>
    </message>
    <message>
        <source>设计结果验证</source>
        <translation>Design verification</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <source> 计算   </source>
        <translation>Calc</translation>
    </message>
</context>
<context>
    <name>tabs</name>
    <message>
        <source>原边反馈PSR</source>
        <translation>Primary-side PSR</translation>
    </message>
    <message>
        <source>次边反馈SSR</source>
        <translation>Secondary-side SSR</translation>
    </message>
    <message>
        <source>辅助计算</source>
        <translation>Auxiliary</translation>
    </message>
    <message>
        <source>磁芯与绕组</source>
        <translation>Core and windings</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Waveforms</translation>
    </message>
</context>
<context>
    <name>ui::PanelForm</name>
    <message>
        <source>复制全部</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>复制全部：本页所有字段作为表格 (copy panel: every field of this tab as a table)</source>
        <translation>Copy all: every field of this tab as a table</translation>
    </message>
    <message>
        <source>撤销复位 (undo reset)</source>
        <translation>Undo reset</translation>
    </message>
</context>
<context>
    <name>ui::Plot</name>
    <message>
        <source>plot</source>
        <translation>plot</translation>
    </message>
    <message>
        <source>Nothing is drawn: %1</source>
        <translation>Nothing is drawn: %1</translation>
    </message>
    <message>
        <source>%1 against %2 (%3). Its table lists every corner, %4 rows. Left and Right step a cursor from corner to corner; Ctrl+C copies the picture, Ctrl+Shift+C the table.</source>
        <translation>%1 against %2 (%3). Its table lists every corner, %4 rows. Left and Right step a cursor from corner to corner; Ctrl+C copies the picture, Ctrl+Shift+C the table.</translation>
    </message>
    <message>
        <source>Copy as image (PNG, SVG)</source>
        <translation>Copy as image (PNG, SVG)</translation>
    </message>
    <message>
        <source>Copy as table</source>
        <translation>Copy as table</translation>
    </message>
</context>
<context>
    <name>ui::PlotTableModel</name>
    <message>
        <source>series</source>
        <translation>series</translation>
    </message>
    <message>
        <source>value</source>
        <translation>value</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>unit</translation>
    </message>
</context>
</TS>
